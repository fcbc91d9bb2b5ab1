/*
 * Lists all living groups, each knowing its own index, so that a dying group's place is filled by
 * the last one without a search; the list's order can therefore change.
 */
#include "engine/render/RenderGroup.h"

namespace engine {
namespace {
std::vector<RenderGroup*>& Registry() {
    static auto* all = new std::vector<RenderGroup*>();
    return *all;
}
} // namespace

RenderGroup::RenderGroup() : index_(Registry().size()) { Registry().push_back(this); }

RenderGroup::~RenderGroup() {
    auto& all = Registry();
    RenderGroup* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
}

const std::vector<RenderGroup*>& RenderGroup::All() { return Registry(); }

} // namespace engine
