#pragma once
// `chatbuffer`: the one off-screen image through which every chat text view composes its full
// repaints. The views share it (one per client, not one per view); each full repaint sizes it,
// draws and copies it in one uninterrupted sequence.
#include <QImage>

struct Chatbuffer {
  QImage image;
  // Sized to the view about to be painted; the content is undefined afterwards.
  void fit(int width, int height) {
    if (image.width() != width || image.height() != height)
      image = QImage(qMax(width, 1), qMax(height, 1), QImage::Format_RGB32);
  }
};
