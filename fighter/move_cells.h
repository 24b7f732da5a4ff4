#pragma once
// The shorthand the move tables of every side are written in: a cell that
// holds one value for both forms or one per form.
#include <array>
#include <string_view>

#include "fighter/moves.h"

namespace duel::moves {

template <class T>
struct ByForm {
  T form0, form1;
  constexpr ByForm(T both) : form0(both), form1(both) {}  // one value for both forms
  constexpr ByForm(T a, T b) : form0(a), form1(b) {}
};

struct Shapes {
  std::string_view form0, form1;
  constexpr Shapes(const char* both) : form0(both), form1(both) {}  // one shape for both forms
  constexpr Shapes(const char* a, const char* b) : form0(a), form1(b) {}
};

constexpr std::array<Strike, 2> strikes(ByForm<HitKind> kind, ByForm<double> image, ByForm<double> forward,
                                        double down, ByForm<HitRate> rate, Shapes shape) {
  return {{{kind.form0, image.form0, forward.form0, down, rate.form0, shape.form0},
           {kind.form1, image.form1, forward.form1, down, rate.form1, shape.form1}}};
}

}  // namespace duel::moves
