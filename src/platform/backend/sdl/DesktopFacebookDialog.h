#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/services/GraphFacebookService.h"

namespace plat {

class Rect;
class TextField;
class HttpLoad;

// The desktop's Facebook login, finished in the window: the Graph's device code with where
// to confirm it, a button that opens that page in the browser, and, for the local Graph
// stand-in, an e-mail entry that confirms the code for one of its test users. Cancel ends
// the login as cancelled. Lies over everything on the stage while the login runs.
class DesktopFacebookDialog : public Container {
  public:
    explicit DesktopFacebookDialog(std::weak_ptr<GraphFacebookService> service);
    ~DesktopFacebookDialog() override;
    void construct() override;

    GraphFacebookService::Presenter presenter();

    void show(const GraphFacebookService::DeviceCode& code);
    void hide();

  private:
    std::shared_ptr<Container> makeButton(const std::string& name, const std::string& label,
                                          double x, double y, double w, std::uint32_t colour);
    std::shared_ptr<TextField> makeText(const std::string& name, double x, double y, double w,
                                        double h, double size);
    void layout();
    void onConfirm(Event&);
    void onOpen(Event&);
    void onCancel(Event&);

    std::weak_ptr<GraphFacebookService> service_;
    GraphFacebookService::DeviceCode code_;
    std::shared_ptr<Rect> shade_;
    std::shared_ptr<Container> panel_;
    std::shared_ptr<TextField> codeText_;
    std::shared_ptr<TextField> whereText_;
    std::shared_ptr<TextField> email_;
    std::shared_ptr<TextField> status_;
    std::shared_ptr<HttpLoad> confirming_;
};

}  // namespace plat
