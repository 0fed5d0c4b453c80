#include "ui/GiftPanel.h"

std::shared_ptr<GiftPanel> GiftPanel::fnGetInstance() {
    static std::shared_ptr<GiftPanel> instance;
    if (!instance) instance = plat::create<GiftPanel>();
    return instance;
}

void GiftPanel::construct() {
    Container::construct();
    setVisible(false);
}
