/*
 * Describes the socket enhancer's data and prepares what it refers to: the base item's data, its
 * status effects and its socket bonus.
 */
#include "gamedata/items/SocketEnhancerItem.h"

namespace Orvane {

void SocketEnhancerItem::Describe(TypeBuilder<SocketEnhancerItem>& type) {
    type.Base<BaseItem>();
    type.Field("socketEnhanceEffect", &SocketEnhancerItem::socketEnhanceEffect);
    DescribeStatusEffects(type);
}

void SocketEnhancerItem::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    RegisterStatusEffects();
    socketEnhanceEffect.PrepareRelatesData();
}

} // namespace Orvane
