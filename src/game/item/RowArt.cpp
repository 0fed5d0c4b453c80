/*
 * Sets named text fields in a row's art and fits pictures to the row.
 */
#include "item/RowArt.h"

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

void RowArt::fnSetText(const std::shared_ptr<plat::Clip>& art, const char* name,
                       const std::string& text) {
    if (auto field = art->getChildByNameAs<plat::TextField>(name)) {
        field->setSelectable(false);
        field->setMouseEnabled(false);
        field->setText(text);
    }
}

void RowArt::fnFitPicture(plat::DisplayObject& picture, double rowHeight, double x) {
    picture.setName("picture");
    const auto bounds = picture.getBounds(&picture);
    // One factor for both axes keeps the proportions: a picture 50 high in a row of 100 gets 2.
    // Without a height it stays at 1, which avoids dividing by zero.
    const double scale = bounds.height > 0 ? rowHeight / bounds.height : 1.0;
    picture.setScaleX(scale);
    picture.setScaleY(scale);
    picture.setPosition(x, 0);
}
