#pragma once
// Every widget of cocos2d::ui in one include.
#include "ui/UIWidget.h"
#include "ui/UIHelper.h"
#include "ui/UILayout.h"
#include "ui/UIButton.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageView.h"
#include "ui/UIText.h"
#include "ui/UITextAtlas.h"
#include "ui/UITextBMFont.h"
#include "ui/UITextField.h"
#include "ui/UILoadingBar.h"
#include "ui/UISlider.h"
#include "ui/UIScrollView.h"
#include "ui/UIListView.h"

