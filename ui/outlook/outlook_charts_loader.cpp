#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "ui/outlook/outlook_charts_pane.h"

namespace tarvela {

namespace {

// Where the module lies: beside the installed program's libraries, or in
// the build tree for the programs and tests run from there.
QStringList ModuleFolders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TARVELA_CHARTS_MODULE_RELATIVE_DIR)),
          QStringLiteral(TARVELA_CHARTS_MODULE_BUILD_DIR)};
}

}  // namespace

OutlookChartsPane* LoadOutlookChartsPane(QWidget* parent, const QLocale& locale, QString* error) {
  // Loaded once and never unloaded: its panes live until the program ends.
  static CreateOutlookChartsPaneFunction create = nullptr;
  static QString load_error;
  if (create == nullptr && load_error.isEmpty()) {
    for (const QString& folder : ModuleFolders()) {
      QLibrary module(QDir(folder).filePath(QStringLiteral(TARVELA_CHARTS_MODULE_NAME)));
      if (!module.load()) {
        load_error = module.errorString();
        continue;
      }
      create = reinterpret_cast<CreateOutlookChartsPaneFunction>(module.resolve(kCreateOutlookChartsPane));
      load_error = create == nullptr ? module.errorString() : QString();
      if (create != nullptr) break;
    }
  }
  if (create == nullptr) {
    if (error != nullptr) *error = load_error;
    return nullptr;
  }
  return create(parent, locale);
}

}  // namespace tarvela
