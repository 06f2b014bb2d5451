#pragma once
// What a type's .cpp includes to declare its fields and register itself with content.
#include "engine/content/Codecs.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
