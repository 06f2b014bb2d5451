#pragma once
#include "engine/scene/Template.h"

namespace engine {

// An authored reference to a template whose root carries a C component (any template for void).
template <class C = void>
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const Template* t) : _template(t) {}
    const Template* get() const { return _template; }
    const Template& operator*() const { return *_template; }
    const Template* operator->() const { return _template; }
    explicit operator bool() const { return _template != nullptr; }

private:
    const Template* _template = nullptr;
};

} // namespace engine
