#pragma once
// A window record as a builder would fill it: kind, row code, caption and name, unseen.
#include <memory>

#include "chat/pickeritem.h"

inline std::unique_ptr<Tpickeritem> windowrecord(int kind, const QString& name) {
  auto item = std::make_unique<Tpickeritem>();
  item->kind = kind;
  item->caption = name;
  item->unseen = true;
  if (kind == windowkinds::channel) {
    item->rowcode = rowcodes::channelwindow;
    item->channel = name;
    item->channelstate = std::make_unique<Tchannel>();
  } else {
    item->rowcode = kind == windowkinds::privatechat ? rowcodes::privatewindow : rowcodes::dccwindow;
    item->nick = name;
  }
  return item;
}
