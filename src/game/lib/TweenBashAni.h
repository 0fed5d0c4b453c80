#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/display/Container.h"

namespace plat {
class Tween;
}

// Moves a list of display items one after another along one path, each shown only while
// it moves, and reports each arrival (total, done) and then the end. A new fnSetInit
// cancels the run in progress.
class TweenBashAni : public plat::Container {
  public:
    using ItemFn = plat::Callback<int32_t, int32_t>;  // total, done
    using DoneFn = plat::Callback<>;

    void construct() override;

    void fnSetInit(std::vector<plat::DisplayObjectPtr> items, double startX, double startY,
                   double endX, double endY, double scaleX, double scaleY, double alpha,
                   double seconds, const std::string& easing = "easeOutExpo", ItemFn onItem = {},
                   DoneFn onDone = {});

    // The container the moving item shows in.
    const std::shared_ptr<plat::Container>& itemLayer() const { return m_container; }

  private:
    void startItem();
    void onArrived(std::uint64_t run);
    void cancel();
    void release();

    std::shared_ptr<plat::Container> m_container;
    std::vector<plat::DisplayObjectPtr> m_items;
    int32_t m_index = 0;
    double m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
    double m_scaleX = 1, m_scaleY = 1, m_alpha = 1, m_seconds = 0;
    std::string m_easing = "easeOutExpo";
    ItemFn m_onItem;
    DoneFn m_onDone;
    std::shared_ptr<plat::Tween> m_tween;
    std::uint64_t m_run = 0;  // tells a finished run from the current one
};
