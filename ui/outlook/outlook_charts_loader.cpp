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

QFunctionPointer ChartsModuleEntry(const char* entry, QString* error) {
  // Loaded once and never unloaded: its panes live until the program ends.
  static QLibrary* module = nullptr;
  static QString load_error;
  if (module == nullptr && load_error.isEmpty()) {
    for (const QString& folder : ModuleFolders()) {
      auto* candidate = new QLibrary(QDir(folder).filePath(QStringLiteral(TARVELA_CHARTS_MODULE_NAME)));
      if (candidate->load()) {
        module = candidate;
        break;
      }
      load_error = candidate->errorString();
      delete candidate;
    }
  }
  QFunctionPointer function = module != nullptr ? module->resolve(entry) : nullptr;
  if (function == nullptr && error != nullptr) *error = module != nullptr ? module->errorString() : load_error;
  return function;
}

OutlookChartsPane* LoadOutlookChartsPane(QWidget* parent, const QLocale& locale, QString* error) {
  const auto create =
      reinterpret_cast<CreateOutlookChartsPaneFunction>(ChartsModuleEntry(kCreateOutlookChartsPane, error));
  return create != nullptr ? create(parent, locale) : nullptr;
}

}  // namespace tarvela
