// Timings of the main window's drawing handlers and of the Reconstruct command up to the
// repainted picture, on the window the program opens (offscreen), each with its goal.
#include <benchmark/benchmark.h>

#include "mainunit.h"
#include "modelstate.h"
#include "reconstruction.h"

namespace {

void BM_DrawFun(benchmark::State& state) {
  for (auto _ : state) {
    Form1->DrawFun();
    benchmark::ClobberMemory();
  }
  Form1->GrayView->repaint();
  state.SetLabel("goal: <= 0.3 ms");
}
BENCHMARK(BM_DrawFun)->Unit(benchmark::kMillisecond);

void BM_DrawRecImage(benchmark::State& state) {
  MakeRecImage();
  for (auto _ : state) {
    DrawRecImage();
    benchmark::ClobberMemory();
  }
  Form1->RecPic->repaint();
  state.SetLabel("part of the Reconstruct command");
}
BENCHMARK(BM_DrawRecImage)->Unit(benchmark::kMillisecond);

// Chooses the angles in turn, as the user does in the angle list: the item is set, then the
// list's change handler runs. Each iteration is one choice; Repainted: up to the picture
// repainted on the window's backing store.
template <bool Repainted>
void ShowShadowInTurn(benchmark::State& state) {
  int item = 0;
  for (auto _ : state) {
    Form1->ComboBox1->SetItemIndex(item);
    Form1->ShowShadow(Form1->ComboBox1);
    if constexpr (Repainted) {
      Form1->GrayView->repaint();
    } else {
      benchmark::ClobberMemory();
    }
    item = (item + 1) % ProjectionCount;
  }
  Form1->GrayView->repaint();
  state.SetLabel(Repainted ? "ShowShadow and the one repaint it schedules"
                           : "goal: <= 0.5 ms, all twelve angles in turn");
}
BENCHMARK_TEMPLATE(ShowShadowInTurn, false)->Name("BM_ShowShadow")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(ShowShadowInTurn, true)
    ->Name("BM_ShowShadowRepainted")
    ->Unit(benchmark::kMillisecond);

// The Reconstruct command in both modes: MakeRecImage and DrawRecImage, then the one repaint of
// the reconstruction picture that the command schedules, done at once.
void BM_ReconstructRepainted(benchmark::State& state) {
  const auto mode = static_cast<std::uint8_t>(state.range(0));
  ProjectionMode = mode;
  for (auto _ : state) {
    Form1->Button1Click(Form1->Button1);
    Form1->RecPic->repaint();
  }
  ProjectionMode = 1;
  state.SetLabel(mode == 1 ? "goal: <= 3 ms (twelve projections)" : "goal: <= 3 ms (six)");
}
BENCHMARK(BM_ReconstructRepainted)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
