# Precompiled headers: the standard library, nlohmann/json and glm reach nearly every file through
# the engine's headers (and GoogleTest every test), and parsing them is up to a third of a compile.
# A build through a compiler launcher goes without them: ccache does not cache a compile that uses
# one unless it is configured to.
option(HAULER_PCH "Precompile the third-party headers every file includes" ON)
set(HAULER_PCH_HEADERS <algorithm> <array> <filesystem> <functional> <map> <memory> <mutex> <optional> <set>
    <string> <unordered_map> <variant> <vector> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# hauler_precompile(TARGET [HEADER...]): TARGET precompiles the common headers and those given.
function(hauler_precompile target)
  if(HAULER_PCH AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    target_precompile_headers(${target} PRIVATE ${HAULER_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
