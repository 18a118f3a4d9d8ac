#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "form.h"
#include "scaling.h"
#include "screenscale.h"

// The application object: owns the Qt application and every window it creates.
class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Starts Qt with the program's arguments. Without a reachable display it prints one line
  // naming the displays it looked for and Qt's reason (outside a desktop session, also how to run
  // the program under xvfb-run), and exits with status 1.
  void Initialize(int& argc, char** argv);

  // Creates a window of class T: sets reference to it, then builds it from its layout. The first
  // window created becomes the main window.
  template <class T>
  void CreateForm(T*& reference);

  // Shows the main window and handles events until the application is terminated; then frees
  // the windows and Qt.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  TForm* MainForm() const { return FMainForm; }

  // Frees a window that this application created and that is no longer shown; a window it does
  // not own is left alone.
  void FreeForm(TForm* form);

  // Shows the message of an exception that escaped an event handler in a standard message box.
  void ShowException(const std::string& message);

  // The screen the layouts are scaled for: Qt's logical resolution of the primary screen, times
  // what Qt was not left to scale by of the factors the user gave it, unless a test has given
  // other metrics.
  TScreenMetrics ScreenMetrics() const;
  void OverrideScreenMetrics(const TScreenMetrics& metrics);
  void ClearScreenMetricsOverride();

  // Frees every window and forgets the main window (called by Run at its end, and by tests).
  void DestroyForms();
  // Frees the windows and Qt; for a test program's end.
  void Finalize();

 private:
  void Adopt(std::unique_ptr<TForm> form);

  std::unique_ptr<QApplication> FQt;
  // Ends the application when the main window closes.
  std::unique_ptr<QObject> FMainCloseWatcher;
  std::vector<std::unique_ptr<TForm>> FForms;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  TScaleRests FScaleRests;
  bool FHasOverride = false;
  TScreenMetrics FOverride;
};

extern TApplication* const Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  auto owned = std::make_unique<T>();
  T* form = owned.get();
  reference = form;
  Adopt(std::move(owned));
  try {
    form->LoadLayout([form] { form->SetupLayout(); }, ScreenMetrics());
  } catch (...) {
    reference = nullptr;
    FreeForm(form);
    throw;
  }
}
