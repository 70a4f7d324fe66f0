#pragma once
// Makes its rectangle's width follow the preferred width of the content on it.
#include "game/core/ContentSizeBox.h"

class HorizontalBox : public ContentSizeBox {
 public:
  HorizontalBox() : ContentSizeBox(engine::RectAxis::Horizontal) {}
};
