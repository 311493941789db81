#pragma once
// CPU time the calling thread has used: what a piece of work cost it, whatever else runs on
// the machine.

namespace stripes {

double threadCpuMilliseconds();

}  // namespace stripes
