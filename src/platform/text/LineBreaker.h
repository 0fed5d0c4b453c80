#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Lines of text as a text field shows them. Lines end at "\n", "\r" and "\r\n"; with a room
// above zero they also break where the Unicode line-breaking rules allow (libunibreak), as
// late as the measured width lets them, so that closing punctuation never starts a line and
// Chinese breaks between characters. A run without a break opportunity that is wider than
// the room breaks between characters. Spaces at a break hang: the line ends before them.
class LineBreaker {
  public:
    using Width = std::function<double(std::string_view)>;

    static std::vector<std::string> lines(std::string_view text, double room, const Width& width);

  private:
    static void wrap(std::string_view para, double room, const Width& width,
                     std::vector<std::string>& out);
};

}  // namespace plat
