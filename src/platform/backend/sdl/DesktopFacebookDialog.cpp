/*
 * Shows a login code over the stage and carries the user's answer to it. construct() builds a
 * dimming shade and a fixed-size panel once; GraphFacebookService then drives show() and hide()
 * through the callbacks of presenter(). show() keeps the device code, which onOpen() and
 * onConfirm() read later, and lays the panel out for the current stage. Confirming posts a form to
 * the code's own address and reports only in the status line; hide() runs when the service asks or
 * on Cancel.
 */
#include "platform/backend/sdl/DesktopFacebookDialog.h"

#include "platform/core/Platform.h"
#include "platform/core/Trace.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/Http.h"
#include "platform/services/UrlOpener.h"

namespace plat {

namespace {

// Panel size before scaling. The positions in construct() count on it: the status text, the lowest
// item, ends at 372 + 50 = 422 of 430.
constexpr double kPanelW = 420, kPanelH = 430;

}  // namespace

DesktopFacebookDialog::DesktopFacebookDialog(std::weak_ptr<GraphFacebookService> service)
    : service_(std::move(service)) {}

DesktopFacebookDialog::~DesktopFacebookDialog() {
    if (confirming_) confirming_->abandon();
}

// Adds to panel_, which must already exist, in the panel's unscaled coordinates. The mouse is off
// so that the text takes no clicks.
std::shared_ptr<TextField> DesktopFacebookDialog::makeText(const std::string& name, double x,
                                                           double y, double w, double h,
                                                           double size) {
    auto t = create<TextField>();
    t->setName(name);
    TextFormat f;
    f.size = size;
    f.color = 0xffffff;
    f.align = TextAlign::Center;
    t->setDefaultTextFormat(f);
    t->setPosition(x, y);
    t->setWidth(w);
    t->setHeight(h);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    panel_->addChild(t);
    return t;
}

std::shared_ptr<Container> DesktopFacebookDialog::makeButton(const std::string& name,
                                                             const std::string& label, double x,
                                                             double y, double w,
                                                             std::uint32_t colour) {
    auto b = create<Container>();
    b->setName(name);
    b->setPosition(x, y);
    b->addChild(create<Rect>(w, 44, colour));
    auto t = create<TextField>();
    TextFormat f;
    f.size = 20;
    f.color = 0xffffff;
    f.bold = true;
    f.align = TextAlign::Center;
    t->setDefaultTextFormat(f);
    t->setY(9);
    t->setWidth(w);
    t->setHeight(28);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setText(label);
    b->addChild(t);
    // With the children out of mouse handling, a click on the label or the box counts as one on
    // the button, where the callers put their listener.
    b->setMouseChildren(false);
    panel_->addChild(b);
    return b;
}

void DesktopFacebookDialog::construct() {
    Container::construct();
    setName("facebookLogin");
    // The size is a placeholder until layout() stretches it over the stage. Added before the
    // panel, so it lies beneath it.
    shade_ = create<Rect>(10, 10, 0x000000, 0.6);
    addChild(shade_);  // takes every tap meant for the game below
    panel_ = create<Container>();
    panel_->setName("panel");
    addChild(panel_);
    panel_->addChild(create<Rect>(kPanelW, kPanelH, 0x3b5998));
    makeText("title", 0, 14, kPanelW, 32, 24)->setText("Facebook login");
    codeText_ = makeText("code", 0, 56, kPanelW, 48, 38);
    whereText_ = makeText("where", 10, 110, kPanelW - 20, 60, 15);
    whereText_->setMultiline(true);
    whereText_->setWordWrap(true);
    makeButton("open", "Open the page", 110, 176, 200, 0x2f7a4a)
        ->addEventListener(MouseEvent::CLICK, listener(this, &DesktopFacebookDialog::onOpen));
    makeText("emailNote", 10, 232, kPanelW - 20, 24, 15)
        ->setText("or, on the local Graph stand-in, a test user's e-mail:");
    // The white ground of the entry: the field is 12 narrower than the box and starts 6 further
    // in, leaving a margin of 6 on both sides.
    auto box = create<Rect>(kPanelW - 40, 40, 0xffffff);
    box->setPosition(20, 262);
    panel_->addChild(box);
    email_ = create<TextField>();
    email_->setName("email");
    TextFormat f;
    f.size = 20;
    f.color = 0x000000;
    email_->setDefaultTextFormat(f);
    email_->setType(TextFieldType::Input);
    email_->setMaxChars(64);
    email_->setPosition(26, 268);
    email_->setWidth(kPanelW - 52);
    email_->setHeight(30);
    email_->setText("ann@example.com");
    panel_->addChild(email_);
    makeButton("confirm", "Confirm", 20, 316, 180, 0x2f7a4a)
        ->addEventListener(MouseEvent::CLICK, listener(this, &DesktopFacebookDialog::onConfirm));
    makeButton("cancel", "Cancel", kPanelW - 200, 316, 180, 0x8a3a3a)
        ->addEventListener(MouseEvent::CLICK, listener(this, &DesktopFacebookDialog::onCancel));
    status_ = makeText("status", 10, 372, kPanelW - 20, 50, 15);
    status_->setMultiline(true);
    status_->setWordWrap(true);
}

// The callbacks hold the dialog weakly, as the dialog holds the service, so neither keeps the
// other alive. Once the dialog is gone they do nothing.
GraphFacebookService::Presenter DesktopFacebookDialog::presenter() {
    std::weak_ptr<DesktopFacebookDialog> weak = self<DesktopFacebookDialog>();
    GraphFacebookService::Presenter p;
    p.show = [weak](const GraphFacebookService::DeviceCode& c) {
        if (auto d = weak.lock()) d->show(c);
    };
    p.hide = [weak] {
        if (auto d = weak.lock()) d->hide();
    };
    return p;
}

void DesktopFacebookDialog::layout() {
    auto stage = this->stage();
    if (!stage) return;
    const double w = stage->stageWidth(), h = stage->stageHeight();
    shade_->setSize(w, h);
    // The panel fits the window's width and height.
    double scale = std::min({1.0, (w - 20) / kPanelW, (h - 20) / kPanelH});
    // A stage of 20 or less in either direction would give a zero or negative scale.
    if (scale <= 0) scale = 1;
    panel_->setScaleX(scale);
    panel_->setScaleY(scale);
    panel_->setPosition((w - kPanelW * scale) / 2, (h - kPanelH * scale) / 2);
}

void DesktopFacebookDialog::show(const GraphFacebookService::DeviceCode& code) {
    code_ = code;
    codeText_->setText(code.userCode);
    whereText_->setText("Confirm this code at " + code.verificationUri + " within " +
                        std::to_string(code.expiresInSeconds / 60) + " minutes.");
    status_->setText("Waiting for the confirmation...");
    if (auto stage = platform().stage) stage->addChild(self<DesktopFacebookDialog>());
    // Must follow addChild(): layout() returns at once while the dialog has no stage.
    layout();
}

// Can be called twice: the load is cleared and the parent checked, so the second call finds
// nothing to do.
void DesktopFacebookDialog::hide() {
    if (confirming_) confirming_->abandon();
    confirming_.reset();
    if (auto p = parent()) p->removeChild(self<DesktopFacebookDialog>());
}

void DesktopFacebookDialog::onOpen(Event&) {
    auto urls = platform().urls;
    if (!urls || !urls->open(code_.verificationUri))
        status_->setText("The page could not be opened.");
}

void DesktopFacebookDialog::onCancel(Event&) {
    if (auto s = service_.lock()) s->cancelLogin();
    // Hides directly too, so the dialog closes even if the service no longer exists.
    hide();
}

void DesktopFacebookDialog::onConfirm(Event&) {
    auto http = platform().http;
    // The address is empty until show() has supplied a code.
    if (!http || code_.verificationUri.empty()) return;
    HttpRequest r;
    r.method = "POST";
    r.url = code_.verificationUri;
    r.headers["Content-type"] = "application/x-www-form-urlencoded";
    // Encoded because a bare & or + in the e-mail would be read as form syntax.
    r.body = "user_code=" + GraphFacebookService::percentEncode(code_.userCode) +
             "&email=" + GraphFacebookService::percentEncode(email_->text());
    std::weak_ptr<DesktopFacebookDialog> weak = self<DesktopFacebookDialog>();
    // Shared by two handlers that outlive this call. It stays 0 if no status arrives, which counts
    // as not confirmed.
    auto status = std::make_shared<int>(0);
    HttpHandlers h;
    h.onStatus = [status](int s) { *status = s; };
    h.onComplete = [weak, status](const std::string&) {
        auto d = weak.lock();
        if (!d) return;
        // The load is over; dropping it keeps a later hide() from abandoning it.
        d->confirming_.reset();
        d->status_->setText(*status == 200 ? "Confirmed. Logging in..."
                                           : "Not confirmed: no test user with that e-mail.");
    };
    h.onIOError = [weak](const std::string&) {
        if (auto d = weak.lock()) {
            d->confirming_.reset();
            d->status_->setText("The Graph could not be reached.");
        }
    };
    std::string refusal;
    // A second press replaces the attempt still running, so the dialog tracks one load at a time.
    if (confirming_) confirming_->abandon();
    confirming_ = http->start(r, std::move(h), refusal);
    if (!confirming_) status_->setText("The Graph could not be reached.");
}

}  // namespace plat
