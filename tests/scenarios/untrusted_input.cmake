# Whole runs of `garden` on hostile or damaged input: saves and content that once corrupted memory, stalled the
# start or wrapped counts.
set(UNTRUSTED_DATA "${CMAKE_CURRENT_SOURCE_DIR}/support/data/scenarios")

# Garden 0's file (the restart garden with Carrot at x = 1e36 and Corn at y = -1e37; garden-save refuses to
# write such places, so the file was written with ordinary ones and the two floats patched) once corrupted the
# collision world at every start. Both plants stay out, with a line each; Tomato loads and the file is written
# again without them.
garden_scenario(plants_outside_the_world_stay_out ARGS --headless --scene Play --frames 90
  PREPARE ${UNTRUSTED_DATA}/far-plants
  EXPECT "0Items\\.b: row entry 0, place 0 lies outside the world; skipped"
         "0Items\\.b: row entry 2, place 0 lies outside the world; skipped" "Loaded Saved Plants"
  DUMP 0Items.b
  DUMP_CONTENT "\"PlantNames\": .\n *\"Tomato\",\n *null" "\"PlantXPosition\": .\n *-8,")

# untrusted_content(NAME FILE OLD NEW [FILE OLD NEW ...]): a copy of the game's content, made when the build is
# configured, with OLD replaced by NEW in each FILE below it; its folder is UNTRUSTED_CONTENT_<NAME>.
file(GLOB_RECURSE untrusted_content_files CONFIGURE_DEPENDS "${GARDEN_CONTENT_DIR}/*")
# An edit of the content makes the copies again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${untrusted_content_files})
function(untrusted_content name)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/untrusted-content/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(COPY "${GARDEN_CONTENT_DIR}/" DESTINATION "${dir}")
  set(edits ${ARGN})
  while(edits)
    list(POP_FRONT edits path old new)
    file(READ "${GARDEN_CONTENT_DIR}/${path}" text)
    string(REPLACE "${old}" "${new}" text "${text}")
    file(WRITE "${dir}/${path}" "${text}")
  endwhile()
  set(UNTRUSTED_CONTENT_${name} "${dir}" PARENT_SCOPE)
endfunction()

# The second garden spawn point at x = 1e36: refused when the content loads.
untrusted_content(far_spawn Scenes/Play.json "\"name\": \"GardenSpawnPoint1\", \"position\": [-3, 0, 6]"
  "\"name\": \"GardenSpawnPoint1\", \"position\": [1e36, 0, 6]")
garden_scenario(spawn_point_outside_the_world_is_refused RC 2
  ARGS --headless --scene Play --frames 2 --content ${UNTRUSTED_CONTENT_far_spawn}
  EXPECT "Scenes/Play\\.json: \\$scene\\[[0-9]+\\]\\.children\\[[0-9]+\\]\\.position: expected a place inside the world")

# Values that gave seeds away, made prices of -2147483648, aborted the start out of memory or emptied an offer:
# each is refused when the content loads, naming its file and field.
untrusted_content(out_of_range
  Data/SeedData/CarrotSeed.json "\"SeedCost\": 5" "\"SeedCost\": -5"
  Data/SeedData/RadishSeed.json "\"SeedSellCostMultiplier\": 0.75" "\"SeedSellCostMultiplier\": 3e38"
  Data/PlantsData/Carrot.json "\"PlantCostPerKilo\": 15" "\"PlantCostPerKilo\": -15"
  Data/PlantsData/Tomato.json "0.3,\n    0.9" "1e30,\n    1e30"
  Data/Garden/GardenRowSettings.json "\"Capacity\": 6" "\"Capacity\": 2147483647"
  Data/Shop/ShopPointSettings.json "3,\n        7" "1e10,\n        2e10")
garden_scenario(content_out_of_range_is_refused RC 2
  ARGS --headless --scene Play --frames 2 --content ${UNTRUSTED_CONTENT_out_of_range}
  EXPECT "Data/SeedData/CarrotSeed\\.json: SeedCost: expected a price of 0 or more"
         "Data/SeedData/RadishSeed\\.json: SeedSellCostMultiplier: expected a share of the seed's price, 0 to 1"
         "Data/PlantsData/Carrot\\.json: PlantCostPerKilo: expected a price of 0 or more"
         "Data/PlantsData/Tomato\\.json: PlantWeightRandomRange: expected the heaviest plant's price"
         "Data/Garden/GardenRowSettings\\.json: Capacity: expected 0 to 1000 places"
         "Data/Shop/ShopPointSettings\\.json: ShopItemsList\\[0\\]\\.PlantSeedsRandomCount: expected a stock range")
# A pool of 2147483647 plants made in advance never finished the start.
untrusted_content(huge_pool Data/Garden/GardenRowSettings.json "\"PlantsPreloadCount\": 6"
  "\"PlantsPreloadCount\": 2147483647")
garden_scenario(a_pool_past_the_row_is_refused RC 2
  ARGS --headless --scene Play --frames 2 --content ${UNTRUSTED_CONTENT_huge_pool}
  EXPECT "Data/Garden/GardenRowSettings\\.json: PlantsPreloadCount: expected 0 to the row's Capacity \\(6\\)")

# Crafted inventory files, made when the build is configured. 21,475 stacks of carrot seeds at 100,000 each
# once took minutes to load and wrapped the count negative: they load as one stack of 100,000, with a few
# lines for the rest. At the shop a carrot seed more is refused with its line (no money taken) while a radish
# seed is bought, and the bag written then holds both.
set(UNTRUSTED_BUILT "${CMAKE_CURRENT_BINARY_DIR}/untrusted-data")
string(REPEAT "\"CarrotSeed\", " 21474 untrusted_names)
string(REPEAT "100000, " 21474 untrusted_amounts)
file(WRITE "${UNTRUSTED_BUILT}/seed-stacks/inventoryItems.b.json" "{\"type\": \"PlayerItemsInventoryData\",
  \"plantItemsNames\": [], \"plantItemsWeight\": [], \"plantItemsCost\": [],
  \"seedItemsNames\": [${untrusted_names}\"CarrotSeed\"], \"seedItemsAmount\": [${untrusted_amounts}100000]}\n")
file(COPY "${UNTRUSTED_DATA}/buy-garden/preferences.json" DESTINATION "${UNTRUSTED_BUILT}/seed-stacks")
garden_scenario(seed_stacks_past_the_bound_load_as_one ARGS --headless --scene Play --seconds 10 --seed 1
  PREPARE ${UNTRUSTED_BUILT}/seed-stacks
  SCRIPT "${GARDEN_WALK_TO_SHOP}|8.3 tap ${GARDEN_SHOP_BUY_CARROT}|8.6 tap ${GARDEN_SHOP_BUY_RADISH}"
  EXPECT "inventoryItems\\.b: seed stack 1: 100000 CarrotSeed left out, past the bag's 100000 of one kind"
         "inventoryItems\\.b: 21464 more entries skipped"
         "Shop: the bag holds 100000 of Carrot Seed already; the purchase is refused"
  CHECK_FILE preferences.json CHECK_FILE_CONTENT "\"Money\": .\n *\"type\": \"int\",\n *\"value\": 97\n"
  DUMP inventoryItems.b
  DUMP_CONTENT "\"seedItemsNames\": .\n *\"CarrotSeed\",\n *\"RadishSeed\"\n" "\"seedItemsAmount\": .\n *100000,\n *1\n")

# 200,000 harvested carrots (4 MB) once took a minute and gigabytes to load, two cells each: the bag keeps its
# first 1,000, with one line for the rest.
string(REPEAT "\"Carrot\", " 199999 untrusted_names)
string(REPEAT "0.5, " 199999 untrusted_weights)
string(REPEAT "7, " 199999 untrusted_costs)
file(WRITE "${UNTRUSTED_BUILT}/plant-items/inventoryItems.b.json" "{\"type\": \"PlayerItemsInventoryData\",
  \"plantItemsNames\": [${untrusted_names}\"Carrot\"], \"plantItemsWeight\": [${untrusted_weights}0.5],
  \"plantItemsCost\": [${untrusted_costs}7], \"seedItemsNames\": [], \"seedItemsAmount\": []}\n")
file(COPY "${UNTRUSTED_DATA}/buy-garden/preferences.json" DESTINATION "${UNTRUSTED_BUILT}/plant-items")
garden_scenario(plant_items_past_the_bound_are_left_out ARGS --headless --scene Play --frames 3
  PREPARE ${UNTRUSTED_BUILT}/plant-items
  EXPECT "inventoryItems\\.b: 199000 plant items past the bag's 1000 left out")
