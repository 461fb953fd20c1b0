#pragma once
// The desktop's side of the host interface.
#include "forms/Host.h"

#include <QMessageBox>
#include <QPointer>

#include <functional>

class QWidget;

class QtHost : public Host {
  public:
    explicit QtHost(QWidget* dialogParent = nullptr);
    ~QtHost() override;
    void setDialogParent(QWidget* p) { parent_ = p; }

    void message(const std::string& text, const std::string& title) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::string> openFileDialog(const FileDialogSpec& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogSpec& request) override;
    bool printerSetup() override;
    void beep() override;
    bool startProgram(const std::string& path, const std::vector<std::string>& args) override;
    void setBusy(bool busy) override;
    void processEvents() override;
    // The box that says an action ran out of memory, built at start-up with
    // its icon, button and font ready, and shown again each time.
    void outOfMemory(const std::string& text) override;
    void prepareOutOfMemory() override;
    // The printer setup dialog; the plot's printing module provides it.
    std::function<bool()> PrinterSetup;

  private:
    QWidget* parent_;
    QPointer<QMessageBox> memoryBox_; // a child of the dialogs' parent, which may go first
};
