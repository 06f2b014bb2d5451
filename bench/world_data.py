"""Prepares a data directory as the whole world of a returning player: the tutorial done, money for every hire,
the four gardens opened and each of their rows planted full with the slow kinds (nothing ripens for 180 s).

    python3 bench/world_data.py GARDEN_SAVE DIR
"""
import json
import subprocess
import sys

save_tool, folder = sys.argv[1], sys.argv[2]
preferences = {"Money": {"type": "int", "value": 1000000}, "Tutorial": {"type": "int", "value": 1},
               "Update0406": {"type": "int", "value": 1}}
kinds = ["Pumpkin", "Sunflower", "Starfruit"]
# Garden g stands at x = -9 + 6 g, z = 6; its three rows 1.3 m apart, six plants to a row.
for garden in range(4):
    path = f"{folder}/{garden}Items.b"
    preferences["OpenedGarden" + path] = {"type": "int", "value": 1}
    rows = []
    for row, z in enumerate([4.7, 6.0, 7.3]):
        left = -9 + 6 * garden - 1.8
        rows.append({"PlantNames": [kinds[(row + slot) % 3] for slot in range(6)],
                     "PlantXPosition": [left + 0.72 * slot for slot in range(6)],
                     "PlantYPosition": [0.045] * 6, "PlantZPosition": [z] * 6,
                     "PlantGrowProgress": [1] * 6})
    record = {"type": "GardenSaveData", "gardenRowIndex": [0, 1, 2], "gardenPlantsData": rows}
    subprocess.run([save_tool, "write", path], input=json.dumps(record), text=True, check=True)
with open(f"{folder}/preferences.json", "w") as f:
    json.dump(preferences, f, indent=1)
