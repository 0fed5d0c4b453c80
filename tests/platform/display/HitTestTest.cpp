/*
 * Asks which object a pointer at a given stage point would hit, and checks bounds and coordinates
 * through scaled and offset parents. A scene with known geometry is built, one case changes a flag
 * or adds an object, and the stage then returns the topmost object that can take the point, or
 * itself when none does. The numbers in the cases follow from the positions and the scale set up
 * in the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Rect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using namespace plat;

// A stage holding: panel (offset 100,100, scale 2) > [button (mouseChildren off) > label],
// with a shield rect above part of it, so each case can flip one flag.
struct Scene {
    StagePtr stage = create<Stage>(720, 1280);
    ContainerPtr panel = create<Container>();
    // At scale 2 from (100,100) this covers 100 to 500 of the stage on both axes, so (300,300)
    // falls on it and (50,50) does not.
    RectPtr back = create<Rect>(200, 200, 0x222222);
    ClipPtr button = create<Clip>(4);
    RectPtr buttonFace = create<Rect>(50, 20, 0xff0000);
    TextFieldPtr label = create<TextField>();
    RectPtr shield = create<Rect>(100, 100, 0x000000, 0);  // alpha-0 fill

    Scene() {
        stage->addChild(panel);
        panel->setPosition(100, 100);
        panel->setScaleX(2);
        panel->setScaleY(2);
        panel->addChild(back);
        back->setName("back");
        panel->addChild(button);
        button->setName("button");
        button->setPosition(10, 10);
        button->addChild(buttonFace);
        button->addChild(label);
        // The label covers 120 to 200 by 120 to 140 on the stage. The point (130,130) used by many
        // cases is therefore on both the label and the face below it.
        label->setWidth(40);
        label->setHeight(10);
        button->setMouseChildren(false);
        stage->addChild(shield);
        shield->setName("shield");
        shield->setPosition(600, 600);
    }
    std::string hitName(double x, double y) {
        // The stage has no name in this scene, so it is told apart by pointer.
        auto t = stage->hitObjectAt(x, y);
        return t == stage ? "stage" : t->name();
    }
};

TEST(HitTest, TopmostVisiblePointerEnabledObjectTakesThePoint) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> setup;
        double x, y;
        const char* expect;
    };
    // Button in stage space: (100 + 2*10, 100 + 2*10) = (120,120) to (220,160).
    const Case cases[] = {
        {"button through scaled, offset parent", [](Scene&) {}, 130, 130, "button"},
        {"beside the button: panel background", [](Scene&) {}, 300, 300, "back"},
        {"outside everything: the stage", [](Scene&) {}, 50, 50, "stage"},
        {"scaled edge is inside", [](Scene&) {}, 219, 159, "button"},
        {"just past the scaled edge", [](Scene&) {}, 221, 130, "back"},
        {"alpha-0 rectangle still takes taps", [](Scene&) {}, 650, 650, "shield"},
        {"fully transparent object still takes taps", [](Scene& s) { s.shield->setAlpha(0); }, 650,
         650, "shield"},
        {"hidden object never", [](Scene& s) { s.shield->setVisible(false); }, 650, 650, "stage"},
        {"hidden parent hides its subtree", [](Scene& s) { s.panel->setVisible(false); }, 130, 130,
         "stage"},
        {"mouseEnabled false passes to what lies beneath",
         [](Scene& s) { s.button->setMouseEnabled(false); }, 130, 130, "back"},
        {"mouseChildren true lets the child be the target",
         [](Scene& s) {
             // The label was added after the face and lies above it. Its box takes the point even
             // though the field holds no text.
             s.button->setMouseChildren(true);
             s.label->setName("label");
         },
         130, 130, "label"},
        {"pointer-blind text falls through to the face beneath",
         [](Scene& s) {
             s.button->setMouseChildren(true);
             s.label->setMouseEnabled(false);
             s.buttonFace->setName("face");
         },
         130, 130, "face"},
        {"mouseChildren false: a hidden child does not count",
         [](Scene& s) {
             // With mouseChildren off the button answers for its children, but it has no area of
             // its own. Once both are hidden nothing of it is left to hit, and the point goes on
             // to the background.
             s.buttonFace->setVisible(false);
             s.label->setVisible(false);
         },
         130, 130, "back"},
        {"later sibling wins where siblings overlap",
         [](Scene& s) {
             // Covers 0 to 500 on both axes and joins the stage last, so it lies above the whole
             // panel, button included.
             auto top = create<Rect>(500, 500, 0, 0.5);
             top->setName("top");
             s.stage->addChild(top);
         },
         130, 130, "top"},
        {"mask limits hits",
         [](Scene& s) {
             // Ten units at scale 2 reach from 100 to 120 on the stage. The point (300,300) is
             // inside the background but outside its mask.
             auto m = create<Rect>(10, 10);
             s.panel->addChild(m);
             s.back->setMask(m);
         },
         300, 300, "stage"},
        {"rotated node hit in its turned box",
         [](Scene& s) {
             // The turn is about the object's own origin, its top left corner at (600,600), so the
             // point (550,650) is (50,50) in the shield's own coordinates.
             s.shield->setRotation(90);  // now covers x 500..600, y 600..700
         },
         550, 650, "shield"},
    };
    for (const auto& c : cases) {
        // A new scene for each case, because the setups leave their flags changed.
        Scene s;
        c.setup(s);
        EXPECT_EQ(s.hitName(c.x, c.y), c.expect) << c.what;
    }
}

TEST(HitTest, BoundsAndCoordinatesFollowParentTransforms) {
    Scene s;
    Rectangle b = s.button->getBounds(s.stage);
    // The corner is 100 + 2*10 = 120, and the face of 50 by 20 becomes 100 by 40. The label adds
    // nothing, as it lies within the face.
    EXPECT_EQ(b, (Rectangle{120, 120, 100, 40}));
    EXPECT_DOUBLE_EQ(s.panel->width(), 400);
    // Undoes the panel and then the button: (130 - 100) / 2 - 10 = 5 and (140 - 100) / 2 - 10 =
    // 10.
    Point local = s.button->globalToLocal({130, 140});
    EXPECT_DOUBLE_EQ(local.x, 5);
    EXPECT_DOUBLE_EQ(local.y, 10);
    EXPECT_TRUE(s.button->hitTestPoint(130, 140, true));
    EXPECT_FALSE(s.button->hitTestPoint(230, 140, true));
    // The content is 200 wide, so a width of 200 brings the horizontal scale from 2 to 1.
    s.panel->setWidth(200);  // scales the panel to fit
    EXPECT_DOUBLE_EQ(s.panel->scaleX(), 1);
}

}  // namespace
