// start_state_gen: writes the runner's table of the panels' start state from
// the panels' Designer forms and the list of states set at start-up. A build
// tool: the runner itself knows nothing of Qt.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>

#include "tools/start_state_gen/form_reader.h"
#include "tools/start_state_gen/start_up_list.h"
#include "tools/start_state_gen/table_source.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "Usage: start_state_gen SIMPLE_FORM MANUAL_FORM START_UP_LIST OUTPUT\n");
    return 2;
  }
  const QString simple_form = QString::fromLocal8Bit(argv[1]);
  const QString manual_form = QString::fromLocal8Bit(argv[2]);
  const QString start_up_list = QString::fromLocal8Bit(argv[3]);
  const QString output = QString::fromLocal8Bit(argv[4]);
  try {
    std::vector<tarvela::ControlState> simple = tarvela::ReadPanelForm(simple_form);
    std::vector<tarvela::ControlState> manual = tarvela::ReadPanelForm(manual_form);
    tarvela::ApplyStartUpList(start_up_list, {&simple, &manual});
    std::vector<std::string> sources;
    for (const QString& path : {simple_form, manual_form, start_up_list}) {
      sources.push_back(QFileInfo(path).fileName().toStdString());
    }
    const std::string source = tarvela::TableSource(simple, manual, sources);
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(source.data(), static_cast<qint64>(source.size())) != static_cast<qint64>(source.size()) ||
        !file.flush()) {
      std::fprintf(stderr, "start_state_gen: cannot write %s: %s\n", argv[4], qPrintable(file.errorString()));
      return 1;
    }
  } catch (const tarvela::FormError& e) {
    std::fprintf(stderr, "start_state_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
