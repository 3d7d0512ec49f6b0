"""A level's plan: a map of characters, one per square cell, read by the level generator.

Rows run from the level's north (-z) to its south (+z), columns from west (-x) to east (+x); the
plan is centred on the level's origin. What each character means:

    #      a wall as high as the level's walls
    S      where the player starts                1 2 3 4   the objects to grab, in order
    L      a lamp overhead                        E         the exit door, in the north wall
    Z      the story zombie, in its room          G         that room's gate: it opens when
    W      a zombie that walks in the dark                  the fire button shows
    A      an ambush: a zombie that kills on touch          K   where the ally waits
    x y z  the level's scares, first to third     O         where the level's open or item
    a to h the level's props, named in its entry             button is offered
    ^      a guide arrow
    anything else: floor

The bus-stop square and hit mode's arena have no props: there "c" is cover, and in the arena "h"
is where a target comes out.

Everything but a wall and the exit can be walked on; the routes below are measured over that.
"""

import heapq
import math

CELL = 3.0
WALL = "#"
EXIT = "E"
BLOCKED = {WALL, EXIT}


def size(plan):
    return len(plan[0]), len(plan)


def check(plan, name):
    widths = {len(row) for row in plan}
    if len(widths) != 1:
        raise ValueError(f"{name}: the plan's rows differ in length ({sorted(widths)})")


def position(plan, col, row, height=0.0):
    """The centre of a cell, local to the level's origin."""
    width, depth = size(plan)
    return ((col - (width - 1) / 2) * CELL, height, (row - (depth - 1) / 2) * CELL)


def cells_of(plan, mark):
    return [(col, row) for row, line in enumerate(plan) for col, ch in enumerate(line) if ch == mark]


def find(plan, mark, height=0.0, name="the plan"):
    """The one cell marked so, as a position."""
    found = cells_of(plan, mark)
    if len(found) != 1:
        raise ValueError(f"{name}: expected one '{mark}', found {len(found)}")
    return position(plan, *found[0], height)


def find_all(plan, mark, height=0.0):
    return [position(plan, col, row, height) for col, row in cells_of(plan, mark)]


def open_run(plan, col, row, step_col, step_row):
    """How many cells a zombie standing on the cell sees along the direction before a wall."""
    run = 0
    col, row = col + step_col, row + step_row
    while 0 <= row < len(plan) and 0 <= col < len(plan[row]) and plan[row][col] != WALL:
        run += 1
        col, row = col + step_col, row + step_row
    return run


# Yaw (degrees about the vertical) of each way along the plan: a row further down is +z.
FACINGS = ((0, 1, 180.0), (0, -1, 0.0), (1, 0, 270.0), (-1, 0, 90.0))


def facing_out(plan, col, row):
    """The yaw looking down the longest clear stretch from the cell (the first such, south first)."""
    return max(FACINGS, key=lambda way: open_run(plan, col, row, way[0], way[1]))[2]


def wall_boxes(plan):
    """The walls as few boxes: runs of wall along a row, merged with the same run in the rows below.
    Each box is (x, z, width, depth) in metres, local to the origin."""
    width, depth = size(plan)
    runs = []
    for row, line in enumerate(plan):
        col = 0
        while col < width:
            if line[col] != WALL:
                col += 1
                continue
            start = col
            while col < width and line[col] == WALL:
                col += 1
            runs.append((row, start, col))
    open_boxes = {}
    boxes = []
    for row in range(depth):
        current = {(a, b) for r, a, b in runs if r == row}
        for span in list(open_boxes):
            if span not in current:
                boxes.append((span, open_boxes.pop(span), row))
        for span in current:
            open_boxes.setdefault(span, row)
    for span, first in open_boxes.items():
        boxes.append((span, first, depth))
    made = []
    for (a, b), first, end in sorted(boxes, key=lambda box: (box[1], box[0])):
        x0, _, z0 = position(plan, a, first)
        x1, _, z1 = position(plan, b - 1, end - 1)
        made.append(((x0 + x1) / 2, (z0 + z1) / 2, (b - a) * CELL, (end - first) * CELL))
    return made


def walkable(plan, col, row):
    width, depth = size(plan)
    return 0 <= col < width and 0 <= row < depth and plan[row][col] not in BLOCKED


def path_length(plan, start, goal):
    """Metres from one cell to another over walkable cells, corners cut only where both sides are open."""
    best = {start: 0.0}
    queue = [(0.0, start)]
    while queue:
        cost, (col, row) = heapq.heappop(queue)
        if (col, row) == goal:
            return cost * CELL
        if cost > best[(col, row)]:
            continue
        for dc in (-1, 0, 1):
            for dr in (-1, 0, 1):
                if dc == dr == 0 or not walkable(plan, col + dc, row + dr):
                    continue
                if dc and dr and not (walkable(plan, col + dc, row) and walkable(plan, col, row + dr)):
                    continue
                step = cost + (math.sqrt(2.0) if dc and dr else 1.0)
                if step < best.get((col + dc, row + dr), math.inf):
                    best[(col + dc, row + dr)] = step
                    heapq.heappush(queue, (step, (col + dc, row + dr)))
    raise ValueError(f"no way from cell {start} to cell {goal}")


def cut_off(plan, start_mark="S"):
    """The walkable cells no way leads to from the start: rooms walled in by mistake."""
    start = cells_of(plan, start_mark)[0]
    reached, frontier = {start}, [start]
    while frontier:
        col, row = frontier.pop()
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cell = (col + dc, row + dr)
            if cell not in reached and walkable(plan, *cell):
                reached.add(cell)
                frontier.append(cell)
    width, depth = size(plan)
    return [(col, row) for row in range(depth) for col in range(width)
            if walkable(plan, col, row) and (col, row) not in reached]


def route_length(plan, marks):
    """Metres along the plan from the first mark to the last, through the others in order."""
    stops = [cells_of(plan, mark)[0] for mark in marks]
    return sum(path_length(plan, a, b) for a, b in zip(stops, stops[1:]))


def stacked(top, bottom):
    """Two plans, one below the other, sharing the top one's last row."""
    if top[-1] != bottom[0]:
        raise ValueError("stacked plans must share a row: the upper one's last, the lower one's first")
    return [*top, *bottom[1:]]


def part_offset(whole, first_row, part):
    """Where the centre of a part of a plan (its rows from first_row on) lies in the whole's
    frame, as (x, 0, z) metres."""
    return (0.0, 0.0, position(whole, 0, first_row + (len(part) - 1) / 2)[2])
