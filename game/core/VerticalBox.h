#pragma once
// Makes its rectangle's height follow the preferred height of the content on it.
#include "game/core/ContentSizeBox.h"

class VerticalBox : public ContentSizeBox {
 public:
  VerticalBox() : ContentSizeBox(engine::RectAxis::Vertical) {}
};
