// The payload pens and machines post to offer a missing product for gems or a video.
#pragma once

#include <functional>

// Payload of OnBuyMoreProduct, made fresh by the requester.
struct MessageBuyMoreProduct {
  int idProduct = 0;
  int count = 0;                            // units added by a successful purchase
  std::function<void()> actionBuyComplete;  // run after a successful purchase; may be empty
};
