"""The ten story levels of the level scene "Gameplay": the hand-edited source of truth.

make_gameplay.py turns this into assets/scenes/Gameplay.json; edit here, run it, commit both.

Every level is laid out in its own square of the scene, LEVEL_SPACING metres apart along x,
so that no level's objects sit inside another's. Positions below are local to the level's
square (metres, y up, -z forward); rotations are yaw in degrees. Everything a level owns
starts inactive and is switched on by the level set-up for the chosen level only.
"""

LEVEL_SPACING = 80.0

# The story's level table: one entry per level, in level order. Everything the game knows
# about a level comes from its entry: the level scene's configuration, the objective panel's
# text, the cash a completed level pays, the player's spawn and first weapon, and the level
# selection's buttons (their count). An eleventh level is one more entry here.
#
# Per level:
#   name          the level's square in the scene
#   time          the time allowance in seconds (informative: the battery has its own)
#   yaw           the way the player faces at the start (degrees; 0 is north, -z)
#   outdoor       lightning flashes over it, with thunder
#   rain          (False) it rains over it (Rain around the player)
#   rule          how the level is won besides a "Finish" volume: "openButton" (a grab, then the
#                 open button at the "O" of the plan), "lastObject" (the last grab),
#                 "itemButton" (the last grab, then the item button at "O": the vehicle changes)
#                 or "fight" (the last grab shows the fire button and opens the gate "G" of the
#                 story zombie's room; its kill ends the level)
#   cash          coins paid into the balance when the level is completed
#   objective     what the objective panel types as the level starts
#   cut_scene     (False) the level opens with the cut scene; its minimap waits for its end
#   open_volume   (False) "OpenAbleObject" volumes offer the level's open button
#   arrow_keeps_first_object  (False) the direction arrow never moves on from the first object
#   ally_meets    (True) touching the ally makes it follow; False: it is only seen
#   story_weapon  (False) the level starts with the story weapon (slot 14)
#   look          the ground, the walls, their height, the fog's colour and distances, and the
#                 lamps' colour and reach ("L" of the plan)
#   plan          the level's map, a cell of CELL metres per character (level_layout.py)
#   objects       (name, mark): what must be found and grabbed, in the arrow's order
#   environment   (name, mark): props of this level only, at every cell so marked
#   scares        (name, mark, kind): one-shot moments where the player walks in: "drop" (a
#                 thing falls), "appear" (a figure shows for a moment), "light" (the nearest
#                 lamp goes out), "night" (the power fails: the night vision comes on),
#                 "shutter" (the doorway south of the mark slams shut behind the player: keep
#                 nothing the route needs beyond it)
#   fight         (name, mark, yaw): the story zombie and its spot, or []
#   ally          (mark, yaw) where the ally waits, or None
LEVELS = [
    dict(name="Ice-cream Street", time=180.0, yaw=0.0, outdoor=True, rain=True,
         rule="openButton", cash=100,
         objective="Find the torch and the van key, then open the van at the end of the street.",
         cut_scene=True, open_volume=True, ally_meets=False, story_weapon=True, starts_in_square=True,
         look=dict(floor="asphalt", walls="bricks", height=6.0, fog=([0.02, 0.02, 0.03, 1.0], 6.0, 32.0)),
         plan=[
             "#################",
             "######..a..######",
             "######..O..######",
             "#...##.L...##...#",
             "#...##.....##.L.#",
             "#.L.....^.......#",
             "#...###.....###.#",
             "#####.#.....#.#.#",
             "#.....#..b..#.#.#",
             "#.###.#.....#.1.#",
             "#.#...#..L..###.#",
             "#.#.###.....#...#",
             "#.#.....^.....#.#",
             "#.#####.....#.#.#",
             "#...d.#.....#...#",
             "#.2.L.#..L..###.#",
             "#.....#.....#...#",
             "###.###.....#.###",
             "#.......^.......#",
             "#########.#######",
         ],
         objects=[("Torch", "2"), ("Van Key", "1")],
         environment=[("Ice-cream Van", "a"), ("Parked Car", "b"), ("Bins", "d")],
         scares=[],
         fight=[],
         ally=None),
    dict(name="Playground", time=200.0, yaw=0.0, outdoor=True, rain=True,
         rule="lastObject", cash=120,
         objective="Collect the teddy bear, the swing chain and the music box before the light runs out.",
         open_volume=True, story_weapon=True,
         look=dict(floor="grass", walls="planks", height=3.0, fog=([0.03, 0.04, 0.04, 1.0], 5.0, 30.0)),
         plan=[
             "########E########",
             "#.....#.....#...#",
             "#..3..#..L..#.L.#",
             "#..L..#..a..#...#",
             "#.....##.x.##...#",
             "###.###.....###.#",
             "#.............#.#",
             "#.###..b.L....#.#",
             "#.#.#.........#.#",
             "#.#...###.###...#",
             "#.###.#.....#.###",
             "#.....#..c..#...#",
             "#.#####..L..#.#.#",
             "#.#1..#.....#.#2#",
             "#.#.L.#.....#.#L#",
             "#.#...###.###.#.#",
             "#.##.##.....y...#",
             "#.......^...#####",
             "#####.#..K..#...#",
             "#.....#..S......#",
             "#################",
         ],
         objects=[("Teddy Bear", "1"), ("Swing Chain", "2"), ("Music Box", "3")],
         environment=[("Swing Set", "a"), ("Slide", "b"), ("Sandpit", "c")],
         scares=[("Falling Swing", "x", "drop"), ("Shadow by the Fence", "y", "appear")],
         fight=[],
         ally=("K", 180.0)),
    dict(name="Basement", time=180.0, yaw=0.0, outdoor=False,
         rule="lastObject", cash=140,
         objective="Search the basement for the fuse, the crowbar and the lantern.",
         arrow_keeps_first_object=True, story_weapon=True,
         look=dict(floor="concrete", walls="bricks", height=3.5, fog=([0.02, 0.02, 0.02, 1.0], 4.0, 24.0)),
         plan=[
             "#########E#######",
             "#.......#.......#",
             "#..a.L..#..L.3..#",
             "#...1...#.......#",
             "#.......#.###.###",
             "####.####.#A#...#",
             "#...x.....#.#.#.#",
             "#.###.###.#...#.#",
             "#.#L#.#.#.###.#.#",
             "#.#.#.#.#.....#.#",
             "#.#.#.#.#####.#W#",
             "#...#.....^...#.#",
             "###.###.#####.#.#",
             "#.....#.#.....#.#",
             "#.2.L.#.#.###.#.#",
             "#..b..#.#.#.y.#.#",
             "#.....#...#.L...#",
             "###.###.###.#####",
             "#.........#.....#",
             "#####..S..#..c..#",
             "#################",
         ],
         objects=[("Fuse", "1"), ("Crowbar", "2"), ("Lantern", "3")],
         environment=[("Fuse Box", "a"), ("Boiler", "b"), ("Shelves", "c")],
         scares=[("Bulb Blows", "x", "light"), ("Something in the Dark", "y", "appear")],
         fight=[],
         ally=None),
    dict(name="School Corridor", time=220.0, yaw=-90.0, outdoor=False,
         rule="lastObject", cash=160,
         objective="Find the class register and the locker key. Keep away from the lit doorways.",
         story_weapon=True,
         look=dict(floor="tiles", walls="paint", height=3.5, fog=([0.03, 0.03, 0.03, 1.0], 6.0, 30.0)),
         plan=[
             "########E########",
             "#......a........#",
             "#..L.......L....#",
             "#...............#",
             "##.############.#",
             "#.....#W#.......#",
             "#.2...#.#.......#",
             "#..L..#.#..L....#",
             "#.....#.#.......#",
             "#######.###x#####",
             "#.......^.......#",
             "#.#####.#.#####.#",
             "#.#...#.#.#...#.#",
             "#.#.W.#.#.#.L.#.#",
             "#.#.L.#.#.#.1.#.#",
             "#.#...#.#.#...#.#",
             "#.##.##.#.##.##.#",
             "#......y#.......#",
             "#######.#.#######",
             "#.....b.S.......#",
             "#################",
         ],
         objects=[("Class Register", "1"), ("Locker Key", "2")],
         environment=[("Lockers", "a"), ("Bench", "b")],
         scares=[("Slamming Locker", "x", "drop"), ("Corridor Light", "y", "light")],
         fight=[],
         ally=None),
    dict(name="Graveyard", time=240.0, yaw=0.0, outdoor=True, rain=True,
         rule="itemButton", cash=180,
         objective="Dig up the past: the shovel, the grave flowers, the old photo and the chapel key. The truck is waiting.",
         story_weapon=True,
         look=dict(floor="earth", walls="stone", height=2.5, fog=([0.03, 0.04, 0.05, 1.0], 4.0, 26.0)),
         plan=[
             "########E########",
             "#.W...#...#.....#",
             "#..L..#.4.#..L..#",
             "#..a..#.L.#..3..#",
             "#.....#...#.....#",
             "##.####.#.####.##",
             "#...............#",
             "#.b.#.#...#.#.b.#",
             "#...............#",
             "#.#.#.#.x.#.#.#.#",
             "#...............#",
             "###.###.L.###.###",
             "#.....#...#.....#",
             "#.L.1.#.^.#.2.L.#",
             "#.....#...#.....#",
             "#.A.###...###...#",
             "#.......y.......#",
             "#####.......#####",
             "#...#...S...#.c.#",
             "#.O.............#",
             "#################",
         ],
         objects=[("Shovel", "1"), ("Grave Flowers", "2"), ("Old Photo", "3"), ("Chapel Key", "4")],
         environment=[("Crypt", "a"), ("Headstones", "b"), ("Dead Tree", "c")],
         scares=[("Crow Flock", "x", "drop"), ("Mourner", "y", "appear")],
         fight=[],
         ally=None),
    dict(name="Forest Path", time=240.0, yaw=-90.0, outdoor=True, rain=True,
         rule="fight", cash=200,
         objective="Pick up the lost shoe and the compass, then stand your ground against the dead.",
         look=dict(floor="grass", walls="bark", height=8.0, fog=([0.02, 0.04, 0.03, 1.0], 4.0, 26.0)),
         plan=[
             "#########E#######",
             "#.......#......Z#",
             "#...L...#.......#",
             "#.......#.......#",
             "####.####G#######",
             "#....a.....#....#",
             "#.###.###..#.L..#",
             "#.#.....#..#....#",
             "#.#2L.W.#..x....#",
             "#.#.....#..######",
             "#.##.####.......#",
             "#...........###.#",
             "######.####.#...#",
             "#.....y.#...#.#.#",
             "#.....###.#.#.#.#",
             "#..L....#.#...#.#",
             "#.......#.#####.#",
             "####.####...K...#",
             "#...........##.##",
             "#####...S...#.1.#",
             "#################",
         ],
         objects=[("Lost Shoe", "1"), ("Compass", "2")],
         environment=[("Fallen Log", "a")],
         scares=[("Snapping Branch", "x", "drop"), ("Figure in the Trees", "y", "appear")],
         fight=[("Hunter Zombie", "Z", 180.0)],
         ally=("K", 90.0)),
    dict(name="Toy Factory", time=260.0, yaw=0.0, outdoor=False,
         rule="fight", cash=220,
         objective="Gather the gear wheel, the power lever and the security card, then fight your way out.",
         look=dict(floor="concrete", walls="metal", height=7.0, fog=([0.03, 0.03, 0.02, 1.0], 6.0, 34.0)),
         plan=[
             "########E########",
             "#.....#...#.....#",
             "#..Z..G...#..3..#",
             "#.....#.L.#..L..#",
             "#######...##.####",
             "#...............#",
             "#.L.a.a.a.a.L...#",
             "#...............#",
             "#.#####.#.#####.#",
             "#.#...#.#.#...#.#",
             "#.#.1.x.#.#.W.#.#",
             "#.#.L.#.#.#..L#.#",
             "#.#...#.#.#.2.#.#",
             "#.##.##.#.##.##.#",
             "#.......y.......#",
             "###.####.####.###",
             "#...#.b.....#...#",
             "#.A.#..L....#.c.#",
             "#...#.......#...#",
             "#####...S...#####",
             "#################",
         ],
         objects=[("Gear Wheel", "1"), ("Power Lever", "2"), ("Security Card", "3")],
         environment=[("Conveyor Crate", "a"), ("Press Machine", "b"), ("Freight Lift", "c")],
         scares=[("Puppet Drop", "x", "drop"), ("Shutter Slams", "y", "shutter")],
         fight=[("Foreman Zombie", "Z", 90.0)],
         ally=None),
    dict(name="Old Hospital", time=260.0, yaw=0.0, outdoor=False,
         rule="fight", cash=240,
         objective="Find the medicine box, the patient file and the ward key. Something walks the wards.",
         look=dict(floor="tiles", walls="paint", height=3.5, fog=([0.03, 0.04, 0.04, 1.0], 5.0, 28.0)),
         plan=[
             "########E########",
             "#...#Z......#...#",
             "#.A.#.......#.3.#",
             "#.L.#...L...#...#",
             "#...####G####...#",
             "#.#.....^.....#.#",
             "#.#.###.#.###.#.#",
             "#...#.#.#.#.#...#",
             "#####.#.#.#.#####",
             "#.....#.#.#.....#",
             "#..2..x.#.#..W..#",
             "#..L..#.#.#..L..#",
             "#.....#.#.#.....#",
             "#####.#.#.#.#####",
             "#.....#...#.....#",
             "#.1.L.#.y.#..a..#",
             "#.....#...#.....#",
             "###.#####.#####.#",
             "#.......K.......#",
             "#####...S...#####",
             "#################",
         ],
         objects=[("Medicine Box", "1"), ("Patient File", "2"), ("Ward Key", "3")],
         environment=[("Beds", "a")],
         scares=[("Rolling Wheelchair", "x", "drop"), ("Power Cut", "y", "night")],
         fight=[("Surgeon Zombie", "Z", 180.0)],
         ally=("K", 0.0)),
    dict(name="Shopping Mall", time=280.0, yaw=0.0, outdoor=False,
         rule="fight", cash=260,
         objective="Get the shop keys and the fuse box handle, then survive the night shift.",
         look=dict(floor="tiles", walls="concrete", height=8.0, fog=([0.02, 0.02, 0.03, 1.0], 8.0, 38.0)),
         plan=[
             "########E########",
             "#...#.....#.....#",
             "#.2.#..L..#..Z..#",
             "#.L.#.....#.....#",
             "#...#..a..###G###",
             "#.#.#.........#.#",
             "#.#.#.#.###.#.#.#",
             "#...#.#.#.#.#...#",
             "###.#.#.#.#.#.###",
             "#.....#.x.#.....#",
             "#.b.b.#...#.b.b.#",
             "#.....#.L.#..W..#",
             "#.###.#...#.###.#",
             "#.#1#.#####.#.#.#",
             "#.#L#.......#A#.#",
             "#.#.#...y...#.#.#",
             "#...#..c.c..#...#",
             "#.#####...#####.#",
             "#.......L.......#",
             "#####...S...#####",
             "#################",
         ],
         objects=[("Shop Keys", "1"), ("Fuse Box Handle", "2")],
         environment=[("Fountain", "a"), ("Mannequin", "b"), ("Bench", "c")],
         scares=[("Mannequin Turns", "x", "appear"), ("Food Court Light", "y", "light")],
         fight=[("Guard Zombie", "Z", 180.0)],
         ally=None),
    dict(name="Fairground", time=300.0, yaw=90.0, outdoor=True, rain=True,
         rule="fight", cash=300,
         objective="Ride token, clown mask, generator fuse, gate key. Then end the show.",
         look=dict(floor="earth", walls="planks", height=4.0, fog=([0.04, 0.02, 0.04, 1.0], 6.0, 34.0)),
         plan=[
             "########E########",
             "#.....#.....#...#",
             "#..4..#..Z..#.L.#",
             "#..L..#.....#...#",
             "#.....###G###.#.#",
             "##.##.........#.#",
             "#.....#.#.#.#.#.#",
             "#.a...#.W.#.#...#",
             "#.....#.#.#.###.#",
             "#.L...#.x.#.....#",
             "#.....#.........#",
             "###.#####.###.#.#",
             "#.........#...#.#",
             "#.3.#.#.#.#.2.#.#",
             "#...#.b.#.#.L.#.#",
             "#.L.#...#...#.#.#",
             "#...#.y.###.#...#",
             "#.1.#.K.....#.A.#",
             "#.#.#...#####...#",
             "#.......S.......#",
             "#################",
         ],
         objects=[("Ride Token", "1"), ("Clown Mask", "2"), ("Generator Fuse", "3"), ("Gate Key", "4")],
         environment=[("Ferris Wheel", "a"), ("Ticket Booth", "b")],
         scares=[("Jack-in-the-box", "x", "drop"), ("Clown at the Stall", "y", "appear")],
         fight=[("Barker Zombie", "Z", 180.0)],
         ally=("K", 0.0)),
]

# The teaser level, the scene "GamePlay 1": a short taste of the game that restarts itself. Its
# entry reads as a level's; it has no rule of its own, so its open exit's "Finish" volume ends it
# once its two objects are in hand (PlayerGameManager keeps the scene's count of them: teaserMode).
TEASER = dict(name="Back Alley", time=60.0, yaw=0.0, outdoor=True, rain=True, rule="lastObject", cash=0,
              objective="A taste of the dark: find the lighter and the note before the torch gives out.",
              look=dict(floor="asphalt", walls="bricks", height=5.0, fog=([0.02, 0.02, 0.03, 1.0], 6.0, 30.0)),
              plan=[
                  "#####E#####",
                  "#....L....#",
                  "#.##...##.#",
                  "#.#2...#..#",
                  "#.####.#.##",
                  "#..L.....x#",
                  "###.####.##",
                  "#1..#.L...#",
                  "#.L.#.....#",
                  "#...#..S..#",
                  "###########",
              ],
              objects=[("Lighter", "1"), ("Note", "2")],
              environment=[],
              scares=[("Bin Lid", "x", "drop")],
              fight=[],
              ally=None)

# The player's weapon slots. Story levels 1 to 5 start with slot 14, hit mode with slot 2,
# everything else with slot 0. (name, owned, magazine, reserve)
WEAPON_SLOTS = [
    ("ak47", True, 30, 90),
    ("m4", False, 30, 120),
    ("pistol", False, 12, 48),
    ("sniper", False, 5, 20),
    ("shotgun", False, 8, 32),
    ("mp5", False, 32, 96),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("", False, 0, 0),
    ("revolver", False, 6, 24),
]
# The slot hit mode starts with (the kit's choice; the hit-mode labels show its magazine at first).
HIT_MODE_WEAPON_SLOT = 2

# Seconds after the level starts when the ice-cream man drops his ghost form.
GHOST_TO_NORMAL_SECONDS = 45.0

# Seconds of light in the torch's battery, the same on every level. Sized to the routes: a
# careful player (CAREFUL_PACE metres a second, the torch swept round) walks each level's way
# through its objectives in ROUTE_SHARE of it; make_gameplay.py checks every level against it.
BATTERY_SECONDS = 98.0
CAREFUL_PACE = 3.0
ROUTE_SHARE = (0.5, 0.75)

# The numbers authored into the result screens' labels, counted up when a screen opens.
COMPLETE_SCORE = 50
COMPLETE_CASH = 25
FAILED_SCORE = 10
FAILED_CASH = 0

# The studio's pages behind the info panel's link buttons.
STUDIO_LINKS = {
    "FacebookLink": "https://www.facebook.com/dimlightgame",
    "TwitterLink": "https://twitter.com/dimlightgame",
    "YoutubeLink": "https://www.youtube.com/@dimlightgame",
}

# ---- How the levels look and what they are built of ----
#
# Surfaces: (base colour, procedural texture, texture scale). Dark on purpose: the torch and a
# few lamps are the only light worth having.
SURFACES = {
    "asphalt": ([0.13, 0.13, 0.14, 1.0], "asphalt", 0.5),
    "concrete": ([0.24, 0.23, 0.22, 1.0], "plaster", 0.5),
    "bricks": ([0.28, 0.15, 0.12, 1.0], "brick", 1.0),
    "planks": ([0.26, 0.18, 0.11, 1.0], "wood", 1.0),
    "tiles": ([0.32, 0.33, 0.31, 1.0], "tiles", 1.0),
    "grass": ([0.09, 0.14, 0.07, 1.0], "grass", 1.0),
    "earth": ([0.15, 0.11, 0.08, 1.0], "asphalt", 0.7),
    "metal": ([0.3, 0.31, 0.33, 1.0], "metal", 1.0),
    "paint": ([0.45, 0.42, 0.38, 1.0], "plaster", 1.0),
    "bark": ([0.14, 0.1, 0.07, 1.0], "wood", 0.5),
    "stone": ([0.36, 0.36, 0.38, 1.0], "plaster", 1.0),
    "fabric": ([0.3, 0.08, 0.07, 1.0], "cloth", 2.0),
    "carpaint": ([0.16, 0.2, 0.27, 1.0], "metal", 1.0),
    "rust": ([0.2, 0.1, 0.06, 1.0], "metal", 0.7),
    "glass": ([0.04, 0.05, 0.06, 1.0], "metal", 0.5),
    "rubber": ([0.035, 0.035, 0.04, 1.0], "asphalt", 2.0),
    "item": ([0.75, 0.62, 0.2, 1.0], "none", 1.0),
    "lamp": ([0.9, 0.8, 0.55, 1.0], "none", 1.0),
}


# What each piece of scenery is built of: boxes (local offset, size, surface), standing on the
# ground at the prop's position. Every box is solid: the walker is blocked and the zombies path
# round it.
PROPS = {
    "Ice-cream Van": [((0.0, 1.3, 0.0), (2.4, 2.6, 5.0), "paint"), ((0.0, 2.9, -1.0), (1.0, 0.6, 1.0), "fabric")],
    "Street Lamp": [((0.0, 2.25, 0.0), (0.2, 4.5, 0.2), "metal")],
    "Burnt-out Car": [((0.0, 0.55, 0.0), (1.8, 1.1, 4.2), "bark"), ((0.0, 1.35, 0.4), (1.6, 0.5, 2.0), "metal")],
    "Parked Car": [((0.0, 0.6, 0.0), (1.8, 1.2, 4.2), "metal"), ((0.0, 1.45, 0.3), (1.6, 0.5, 2.2), "metal")],
    "Slide": [((0.0, 1.0, 0.0), (1.0, 2.0, 1.0), "metal"), ((0.0, 0.6, 2.0), (0.8, 0.2, 3.0), "metal")],
    "Swing Set": [((-1.5, 1.25, 0.0), (0.2, 2.5, 0.2), "metal"), ((1.5, 1.25, 0.0), (0.2, 2.5, 0.2), "metal"),
                  ((0.0, 2.5, 0.0), (3.2, 0.15, 0.15), "metal")],
    "Sandpit": [((0.0, 0.15, 0.0), (4.0, 0.3, 4.0), "planks")],
    "Boiler": [((0.0, 1.2, 0.0), (2.0, 2.4, 2.0), "metal")],
    "Shelves": [((0.0, 1.0, 0.0), (0.6, 2.0, 4.0), "planks")],
    "Stairs": [((0.0, 0.5, 0.0), (3.0, 1.0, 2.0), "concrete"), ((0.0, 1.2, 1.0), (3.0, 0.4, 1.0), "concrete")],
    "Lockers": [((0.0, 1.0, -1.1), (8.0, 2.0, 0.6), "metal")],  # along the wall north of its mark
    "Classroom Door": [((0.0, 1.5, 0.0), (0.3, 3.0, 2.0), "planks")],
    "Notice Board": [((0.0, 0.0, 0.0), (0.1, 1.0, 2.0), "planks")],
    "Headstones": [((-3.0, 0.5, 0.0), (1.0, 1.0, 0.25), "stone"), ((0.0, 0.6, -1.0), (1.0, 1.2, 0.25), "stone"),
                   ((3.0, 0.45, 0.5), (0.9, 0.9, 0.25), "stone")],
    "Crypt": [((0.0, 1.5, 0.0), (4.0, 3.0, 4.0), "stone")],
    "Iron Gate": [((-2.5, 1.25, 0.0), (0.3, 2.5, 0.3), "metal"), ((2.5, 1.25, 0.0), (0.3, 2.5, 0.3), "metal")],
    "Dead Tree": [((0.0, 2.5, 0.0), (0.5, 5.0, 0.5), "bark")],
    "Pine Trees": [((0.0, 3.0, -4.0), (0.6, 6.0, 0.6), "bark"), ((1.5, 3.0, 3.0), (0.6, 6.0, 0.6), "bark"),
                   ((-1.0, 3.0, 8.0), (0.6, 6.0, 0.6), "bark")],
    "Fallen Log": [((0.0, 0.35, 0.0), (4.0, 0.7, 0.7), "bark")],
    "Hunting Hut": [((0.0, 1.5, 0.0), (4.0, 3.0, 3.0), "planks")],
    "Conveyor Belt": [((0.0, 0.5, 0.0), (10.0, 1.0, 1.5), "metal")],
    "Press Machine": [((0.0, 1.75, 0.0), (2.5, 3.5, 2.5), "metal")],
    "Crates": [((0.0, 0.5, 0.0), (1.0, 1.0, 1.0), "planks"), ((1.2, 0.5, 0.3), (1.0, 1.0, 1.0), "planks"),
               ((0.6, 1.5, 0.1), (1.0, 1.0, 1.0), "planks")],
    "Beds": [((0.0, 0.35, 0.0), (1.0, 0.7, 2.0), "fabric"), ((0.0, 0.35, 3.0), (1.0, 0.7, 2.0), "fabric")],
    "Wheelchair": [((0.0, 0.45, 0.0), (0.7, 0.9, 0.7), "metal")],
    "Reception Desk": [((0.0, 0.55, 0.0), (4.0, 1.1, 1.0), "planks")],
    "Escalator": [((0.0, 1.0, 0.0), (2.0, 2.0, 6.0), "metal")],
    "Shop Fronts": [((0.0, 2.0, 0.0), (1.0, 4.0, 10.0), "tiles")],
    "Fountain": [((0.0, 0.4, 0.0), (3.0, 0.8, 3.0), "stone")],
    "Ferris Wheel": [((0.0, 4.0, 0.0), (0.5, 8.0, 6.0), "metal")],
    "Carousel": [((0.0, 0.5, 0.0), (5.0, 1.0, 5.0), "planks"), ((0.0, 2.0, 0.0), (0.4, 2.0, 0.4), "metal")],
    "Ticket Booth": [((0.0, 1.25, 0.0), (2.0, 2.5, 1.5), "planks")],
    "Ice-cream Stand": [((0.0, 0.6, 0.0), (2.0, 1.2, 1.0), "paint")],
    "Lamp Post": [((0.0, 1.25, 0.0), (0.15, 2.5, 0.15), "metal")],
    "Bins": [((0.0, 0.6, 0.0), (0.8, 1.2, 0.8), "metal"), ((1.0, 0.6, 0.2), (0.8, 1.2, 0.8), "metal")],
    "Fuse Box": [((0.0, 1.4, 0.0), (1.0, 1.2, 0.4), "metal"), ((0.0, 0.4, 0.0), (0.2, 0.8, 0.2), "metal")],
    "Broken Truck": [((0.0, 1.0, 0.0), (2.4, 2.0, 5.5), "metal"), ((0.0, 2.3, -1.6), (2.2, 0.8, 1.8), "fabric")],
    "Repaired Truck": [((0.0, 1.0, 0.0), (2.4, 2.0, 5.5), "paint"), ((0.0, 2.3, -1.6), (2.2, 0.8, 1.8), "paint")],
    "Conveyor Crate": [((0.0, 0.5, 0.0), (2.0, 1.0, 1.2), "metal"), ((0.0, 1.3, 0.0), (0.8, 0.6, 0.8), "planks")],
    "Freight Lift": [((0.0, 0.15, 0.0), (2.4, 0.3, 2.4), "metal")],
    "Mannequin": [((0.0, 0.9, 0.0), (0.45, 1.8, 0.3), "paint")],
    "Bench": [((0.0, 0.25, 0.0), (2.0, 0.5, 0.6), "planks")],
    "Bus Shelter": [((0.0, 2.5, 0.0), (3.2, 0.15, 1.6), "metal"), ((0.0, 1.25, -0.75), (3.2, 2.5, 0.1), "metal"),
                    ((-1.5, 1.25, 0.7), (0.12, 2.5, 0.12), "metal"), ((1.5, 1.25, 0.7), (0.12, 2.5, 0.12), "metal"),
                    ((0.0, 0.25, -0.45), (2.6, 0.5, 0.5), "planks")],
    "Wheelchair Ramp": [((0.0, 0.2, 0.0), (1.0, 0.4, 1.0), "metal")],
    # A fight object that is no zombie: an obstacle the set-up moves onto its marker.
    "Crate Stack": [((0.0, 0.6, 0.0), (1.2, 1.2, 1.2), "planks"), ((0.0, 1.5, 0.0), (0.9, 0.6, 0.9), "planks")],
}

# Props that ride up and down (RingLift): drawn, but nothing to stand on.
LIFTS = {"Freight Lift"}

# The exit of a level ("E" of its plan): a door in the north wall that stays shut, with the
# "Finish" volume behind it. A level is won by its rule; the exit is what a player who rushes
# finds closed.
EXIT_DOOR_WIDTH = 2.4

# The lamps of a level hang this high (lower under a low roof), with this much light.
LAMP_HEIGHT = 3.4
LAMP_COLOUR = (1.0, 0.78, 0.5)
LAMP_REACH = 10.0

# The ambient light of the level scene: dim, blue-grey.
AMBIENT = [0.09, 0.095, 0.12, 1.0]

# The bus-stop square: where level 1 starts; the street leads on north from it. Its plan goes on
# below level 1's: its first row is level 1's last. "c" is cover, "L" a lamp, "s" the bus shelter,
# lit by the lamp beside it, ahead of the player's start. The player starts without the torch: the
# moon lays a pale pool round the start and up the square, and a lamp at the street's mouth shows
# the way on at once.
BUS_STOP_SQUARE = dict(
    look=dict(floor="asphalt", walls="bricks", height=6.0, fog=([0.02, 0.02, 0.03, 1.0], 8.0, 40.0)),
    plan=[
        "#########.#######",
        "#........L......#",
        "#.L..c.....c..L.#",
        "#...............#",
        "#..c.........c..#",
        "#...............#",
        "#...............#",
        "#.L........s....#",
        "#...c.....L.c...#",
        "#...............#",
        "#..L.....S...L..#",
        "#.c...........c.#",
        "#################",
    ],
    cover="Parked Car",
    shelter="Bus Shelter",
    lamp=(12.0, 3.0),
    # The moon's pool: a spot high over the start ("S") and this far north of it (metres), tipped
    # from straight down towards the street; its colour, intensity, cone (degrees) and reach.
    moonlight=dict(height=9.0, ahead=9.0, tilt=12.0, color=(0.55, 0.65, 0.95), intensity=16.0, angle=80.0,
                   reach=30.0),
)

# Hit mode's arena: a place of its own, apart from the story's squares (its centre at `origin`),
# where hit mode's player starts ("S", facing north) whatever level the game manager holds: a
# fenced lot of open ground with burnt-out cars for cover ("c") and lamps on posts ("L"). "h"
# marks where the targets come out: each 9 to 13 m ahead of the player's start, in the view from
# it and in a target's sight, turned to face it, with no cover on the way.
HIT_ARENA = dict(
    name="Car Park",
    origin=(0.0, 0.0, -LEVEL_SPACING * 1.5),
    look=dict(floor="concrete", walls="metal", height=3.0, fog=([0.03, 0.025, 0.03, 1.0], 10.0, 42.0)),
    plan=[
        "###############",
        "#.............#",
        "#..L..c...c.L.#",
        "#.............#",
        "#.c.....L.....#",
        "#.......h...c.#",
        "#.L..h.h.h..L.#",
        "#.............#",
        "#..c.......c..#",
        "#....L...L....#",
        "#.L....S....L.#",
        "#.............#",
        "###############",
    ],
    cover="Burnt-out Car",
    # Its lamps' reach (metres) and intensity: brighter than the story's, for a fight in the open.
    lamp=(13.0, 5.0),
)

# The level scene's sound registry: each clip field and the sound of assets/sounds it plays.
AUDIO_CLIPS = {
    "MainMenuClip": "menu_music",
    "LevelSelectionClip": "selection_music",
    "GamePlayClip": "gameplay_ambience",
    "PlayButtonClick": "click_play",
    "CloseButtonClip": "click_close",
    "GenericButtonClip": "click_button",
    "LevelFailedClip": "level_failed",
    "LevelSuccessClip": "level_complete",
    "AchievementUnlockedClip": "achievement",
    "JumpScars": "jump_scare",
    "typewritterEfect": "typewriter",
    "grab": "grab",
    "gameOver": "game_over",
    "openDoor": "door_open",
    "damange": "damage",
    "Thunder": "thunder",
    "Thunder2": "thunder_single",
    "Sunspense": "suspense",
}
