/*
 * Builds display parts for a coin box. The icon and the status line are returned without position
 * or parent, so the caller places and adds them, while the gain popup is added here and then
 * driven by a tween.
 */
#include "Refill/BankViewParts.h"

#include "handler/QXZSoundHandler.h"
#include "lib/ResultPanelCoin.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenService.h"

plat::DisplayObjectPtr BankViewParts::fnCoinIcon() {
    auto coin = plat::platform().art->create("Poker_Quenbo_Coin");
    coin->setName("coin");
    coin->setScaleX(0.3);
    coin->setScaleY(0.3);
    return coin;
}

std::shared_ptr<plat::TextField> BankViewParts::fnStatusText() {
    auto status = plat::create<plat::TextField>();
    status->setName("statusMsg");
    plat::TextFormat format;
    format.font = "Arial";
    format.size = 30;
    format.color = 0xffffff;
    format.align = plat::TextAlign::Center;
    status->setDefaultTextFormat(format);
    status->setWidth(300);
    status->setHeight(40);
    status->setSelectable(false);
    return status;
}

void BankViewParts::fnPopGain(plat::Container& popups, double coin, double x, double y,
                              plat::Callback<> onGone) {
    auto popup = plat::create<ResultPanelCoin>();
    popup->setName("popup");
    popup->fnSetValue(coin, true, false);
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSoundCoin();
    popup->setPosition(x, y);
    popups.addChild(popup);
    // The tween runs 1000 ms after a 2000 ms delay. Nothing here takes the popup out of popups
    // again: it stays there at alpha 0 until onGone removes it.
    plat::platform().tweens->to(popup, 1000, {{"y", -150}, {"alpha", 0}}, "easeInQuart", 2000,
                                std::move(onGone));
}
