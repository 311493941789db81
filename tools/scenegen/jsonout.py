"""Writes scene data as JSON that people can read and diff: short values stay on one line,
longer ones open up one entry per line."""

import json

WIDTH = 100


def _flat(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def _round(value):
    """Floats to millimetres, so a generated file does not change with float noise."""
    if isinstance(value, float):
        rounded = round(value, 3)
        return 0.0 if rounded == 0 else rounded
    if isinstance(value, list):
        return [_round(v) for v in value]
    if isinstance(value, dict):
        return {k: _round(v) for k, v in value.items()}
    return value


def _write(value, indent, out, lead=None):
    """`lead` is how much of the line is taken already (the indent when nothing is)."""
    flat = _flat(value)
    used = indent if lead is None else lead
    if len(flat) + used <= WIDTH or not isinstance(value, (list, dict)) or not value:
        out.append(flat)
        return
    pad = " " * (indent + 2)
    if isinstance(value, list) and not any(isinstance(v, (list, dict)) for v in value):
        # Plain values: as many to a line as fit.
        lines, line = [], ""
        for item in value:
            text = _flat(item)
            if line and len(pad) + len(line) + len(text) + 2 > WIDTH:
                lines.append(line + ",")
                line = ""
            line = f"{line}, {text}" if line else text
        lines.append(line)
        out.append("[\n" + "".join(pad + l + "\n" for l in lines) + " " * indent + "]")
        return
    if isinstance(value, list):
        out.append("[\n")
        for i, item in enumerate(value):
            out.append(pad)
            _write(item, indent + 2, out)
            out.append(",\n" if i + 1 < len(value) else "\n")
        out.append(" " * indent + "]")
        return
    out.append("{\n")
    items = list(value.items())
    for i, (key, item) in enumerate(items):
        out.append(pad + json.dumps(key) + ": ")
        _write(item, indent + 2, out, len(pad) + len(key) + 4)
        out.append(",\n" if i + 1 < len(items) else "\n")
    out.append(" " * indent + "}")


def dumps(value):
    out = []
    _write(_round(value), 0, out)
    return "".join(out) + "\n"


def dumps_numbers(header, key, numbers, per_line=16):
    """A document whose last field is a long list of numbers, written a row per line."""
    head = "{\n" + ",\n".join(f"  {json.dumps(k)}: {_flat(_round(v))}" for k, v in header.items())
    rows = []
    for i in range(0, len(numbers), per_line):
        rows.append(", ".join(f"{n:.4f}".rstrip("0").rstrip(".") for n in numbers[i:i + per_line]))
    body = ",\n    ".join(rows)
    return f'{head},\n  "{key}": [\n    {body}\n  ]\n}}\n'
