#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Tolvarine Mirror");
    w.setCentralWidget(new QLabel("Tolvarine Mirror"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
