#include "chat/poster.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/statuslist.h"
#include "chat/picker.h"
#include "platform/appdir.h"

namespace {

// The scheme row's pixels: 0 transparent colour, 1..6 the colours of the picker.
constexpr int schemepixels = 7;

// A name from the settings file or the list must not reach outside the posters folder.
bool plainname(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains('/') && !name.contains('\\');
}

QColor pixelcolor(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)).toRgb(); }

}  // namespace

Posters::Posters(Picker& picker, const AppDir& dir, StatusList& status)
    : Image2(makepalette()), picker_(picker), dir_(dir), status_(status) {}

void Posters::startup() {
  loadposter(CheckBox13 ? noposter : readposter_);
  Button15Click();
  selectlastposter();
  notify();
}

QString Posters::savedposter() const {
  // Without this a run in which nothing loaded would forget the user's poster.
  // and with nothing to remember the no-poster name is stored, not an empty one.
  if (!lastposter.isEmpty()) return lastposter;
  return readposter_.isEmpty() ? noposter : readposter_;
}

void Posters::loadposter(const QString& name) {
  Picker& picker = picker_;
  QImage bitmap;
  const QString path = plainname(name) ? dir_.appfile("posters\\" + name) : QString();
  if (!path.isEmpty() && QFileInfo(path).isFile()) bitmap.load(path);
  // A poster without a whole scheme row below at least one picture row cannot colour the picker.
  const bool ok = !bitmap.isNull() && bitmap.width() >= schemepixels && bitmap.height() >= 2;
  picker.posterok = ok;
  if (!ok) {
    picker.posterbitmap = QImage();
    if (name != noposter) status_.addstatusline("Can't find tile proper tile " + name);
    picker.setdefaultcolours();
    return;
  }
  picker.posterbitmap = bitmap.convertToFormat(QImage::Format_RGB32);
  lastposter = name;
  const QImage& b = picker.posterbitmap;
  const int y = b.height() - 1;
  picker.pickertilecolor = pixelcolor(b, 1, y);
  picker.pickerselcolor = pixelcolor(b, 2, y);
  picker.pickerseltextcolor = pixelcolor(b, 3, y);
  picker.pickertiletextcolor = pixelcolor(b, 4, y);
  picker.posterstretch = (b.pixel(5, y) & 0xFFFFFFu) != 0xFFFFFFu;
  picker.pickertextcolor = pixelcolor(b, 6, y);
}

void Posters::Button15Click() {
  const QString folder = dir_.appfile("posters");
  QStringList names = QDir(folder).entryList({"*.bmp"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  FileListBox1 = names;
  FileListBox1index = std::min(FileListBox1index, int(FileListBox1.size()) - 1);
  notify();
}

void Posters::selectlastposter() {
  // A run that started with "Don't use a Poster" has loaded none yet: the poster stored at the
  // last exit is still the last one used.
  const int at = int(FileListBox1.indexOf(savedposter()));
  FileListBox1index = at >= 0 ? at : (FileListBox1.isEmpty() ? -1 : 0);
}

void Posters::repaintpicker() {
  picker_.Resize();
  picker_.Paint();
}

void Posters::FileListBox1Click() {
  if (CheckBox13 || FileListBox1index < 0 || FileListBox1index >= FileListBox1.size()) return;
  loadposter(FileListBox1[FileListBox1index]);
  repaintpicker();
}

void Posters::CheckBox13Click() {
  if (FileListBox1index < 0) return;
  selectlastposter();
  if (CheckBox13)
    loadposter(noposter);
  else if (!FileListBox1.isEmpty())
    loadposter(FileListBox1[FileListBox1index]);
  repaintpicker();
  notify();
}

void Posters::Image2MouseDown(int x, int y) {
  // Outside the picture there is no colour to take.
  if (!Image2.valid(x, y)) return;
  const QColor c = pixelcolor(Image2, x, y);
  Shape2 = colorvalues::rgb(c.red(), c.green(), c.blue());
  tilepalettedrag = true;
  settileframecolor(Shape2);
  notify();
}

void Posters::Image2MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y) {
  if (tilepalettedrag && buttons == Qt::LeftButton && modifiers == Qt::NoModifier) Image2MouseDown(x, y);
}

void Posters::Image2MouseUp() { tilepalettedrag = false; }

void Posters::settileframecolor(ColorValue color) {
  tileframecolor_ = color;
  picker_.settileframecolor(toQColor(color));
}

void Posters::loadtileframecolor(ColorValue color) {
  Shape2 = color;
  settileframecolor(color);
  notify();
}

QImage makepalette() {
  // 12 hues across in columns of 6 pixels and one grey column; light at the top, dark below.
  constexpr int w = 73, h = 67;
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    const double t = double(y) / (h - 1);
    for (int x = 0; x < w; ++x) {
      const int column = x / 6;
      QColor c;
      if (column >= 12)
        c = QColor::fromHsvF(0, 0, 1.0 - t);
      else
        c = QColor::fromHslF(column / 12.0, 1.0, 0.95 - 0.9 * t);
      image.setPixel(x, y, c.rgb());
    }
  }
  return image;
}
