"""Scene objects as the scene reader takes them (engine/scene/SceneReader.h): name, tag, layer,
active flag, transform, components and children, in that order."""

def obj(name, position=None, components=(), children=(), tag=None, layer=None, active=None,
        rotation=None, scale=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    components = [c for c in components if c is not None]
    if components:
        o["components"] = components
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    """A component; fields left as None are not written."""
    c = {"type": type_name}
    c.update({k: v for k, v in fields.items() if v is not None})
    return c


def model(name, texture=None, material=None):
    """The look of an object: a model of the game's art by name."""
    return comp("ModelRenderer", model=name, texture=texture, material=material)


def scene(objects):
    return {"objects": objects}


def check_unique_names(objects, where=""):
    """Paths name objects, so siblings must not share a name."""
    seen = set()
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        if o["name"] in seen:
            raise ValueError(f"two objects at {path}")
        seen.add(o["name"])
        check_unique_names(o.get("children", []), path)
