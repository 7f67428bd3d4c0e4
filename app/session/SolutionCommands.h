#pragma once
// Commands that read the level on the board and what a script remembered:
//
//   play-solution [N]   plays the first N steps (default all) of the stored
//                       solution of the level shown, from its start, as the
//                       swipes and drags of `vandrel --replay-script`
//                       (waiting after each move and checking its landing;
//                       after the solution's last step it does not wait, as
//                       a won level keeps the board's input stopped)
//   remember NAME PATH  keeps the dumped value at PATH; a condition's value
//                       $NAME compares with it
#include <string>
#include <vector>

namespace session {

class Session;

std::string CheckPlaySolution(const std::vector<std::string>& words);
std::string RunPlaySolution(Session& s, const std::vector<std::string>& words);
std::string CheckRemember(const std::vector<std::string>& words);
std::string RunRemember(Session& s, const std::vector<std::string>& words);

}  // namespace session
