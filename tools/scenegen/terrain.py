"""The ground of the gameplay world: a 200 m square of meadow around the origin with four
hills, a river winding north to south east of the centre, a lake in the north-west and a
rising rim at the edges. The height field is sampled from these shapes, and every object
is put on the same triangles the physics collides with."""

import math

ORIGIN = (-100.0, -100.0)  # the grid starts here (x, z) and spans +x and +z
SIZE = 200.0
RESOLUTION = 129
MAX_HEIGHT = 16.0

GROUND = 2.0  # the meadow; water dips below it
WATER_TOP = 1.85  # swim volumes reach up to here

# (x, z, radius, height)
HILLS = [(70.0, 70.0, 22.0, 9.0), (-72.0, -68.0, 26.0, 11.0), (75.0, -65.0, 22.0, 8.0),
         (25.0, 92.0, 16.0, 6.0)]
RIM_WIDTH = 12.0
RIM_HEIGHT = 6.0

RIVER_HALF_WIDTH = 6.0
RIVER_DEPTH = 1.4
LAKE = (-48.0, 48.0, 17.0, 1.8)  # x, z, radius, depth


def river_x(z):
    """The middle of the river at z."""
    return 48.0 + 7.0 * math.sin(z / 22.0)


def _smooth_dip(distance, radius, depth):
    if distance >= radius:
        return 0.0
    t = 1.0 - (distance / radius) ** 2
    return depth * t * t


def shape_height(x, z):
    """The designed height at (x, z) before sampling, in metres."""
    h = GROUND + 0.35 * (0.5 + 0.5 * math.sin(x / 17.0) * math.cos(z / 23.0))
    for hx, hz, radius, height in HILLS:
        d2 = (x - hx) ** 2 + (z - hz) ** 2
        h += height * math.exp(-d2 / (radius * radius))
    edge = min(SIZE / 2 - abs(x), SIZE / 2 - abs(z))
    if edge < RIM_WIDTH:
        h += RIM_HEIGHT * ((RIM_WIDTH - edge) / RIM_WIDTH) ** 2
    h -= _smooth_dip(abs(x - river_x(z)), RIVER_HALF_WIDTH, RIVER_DEPTH)
    lx, lz, lr, ld = LAKE
    h -= _smooth_dip(math.hypot(x - lx, z - lz), lr, ld)
    return max(0.0, min(MAX_HEIGHT, h))


class Ground:
    """The sampled height field and heights on its triangles."""

    def __init__(self):
        n = RESOLUTION
        step = SIZE / (n - 1)
        self.heights = []
        for zi in range(n):
            for xi in range(n):
                x = ORIGIN[0] + xi * step
                z = ORIGIN[1] + zi * step
                self.heights.append(round(shape_height(x, z) / MAX_HEIGHT, 4))

    def _at(self, xi, zi):
        return self.heights[zi * RESOLUTION + xi]

    def height(self, x, z):
        """The surface height at world (x, z), on the triangles the physics uses: each cell
        split along the diagonal from (x0, z0 + 1) to (x0 + 1, z0)."""
        n = RESOLUTION
        gx = (x - ORIGIN[0]) / SIZE * (n - 1)
        gz = (z - ORIGIN[1]) / SIZE * (n - 1)
        if not (0 <= gx <= n - 1 and 0 <= gz <= n - 1):
            return 0.0
        x0 = min(int(gx), n - 2)
        z0 = min(int(gz), n - 2)
        fx, fz = gx - x0, gz - z0
        a = self._at
        if fx + fz <= 1.0:
            h = a(x0, z0) + (a(x0 + 1, z0) - a(x0, z0)) * fx + (a(x0, z0 + 1) - a(x0, z0)) * fz
        else:
            h = (a(x0 + 1, z0 + 1) + (a(x0, z0 + 1) - a(x0 + 1, z0 + 1)) * (1 - fx) +
                 (a(x0 + 1, z0) - a(x0 + 1, z0 + 1)) * (1 - fz))
        return h * MAX_HEIGHT

    def unevenness(self, x, z, radius):
        """The spread of heights within `radius` of (x, z): a flat place has almost none."""
        samples = [self.height(x + radius * math.cos(a) * f, z + radius * math.sin(a) * f)
                   for a in [i * math.pi / 6 for i in range(12)] for f in (0.0, 0.5, 1.0)]
        return max(samples) - min(samples)

    def in_water(self, x, z):
        return self.height(x, z) < WATER_TOP + 0.1

    def asset(self):
        """The terrain file: assets/terrain/<name>.json."""
        header = {"resolution": RESOLUTION, "size": [SIZE, SIZE], "height": MAX_HEIGHT}
        return header, self.heights
