// What the host's intro needs of the art.

#include "engine/art_needs.h"

namespace host {
namespace {

using namespace engine::need;

// The frame numbers repeat those the intro's classes act on: frame 12 has to hold both bars
// started there, and frame 200 the start2 button armed there, so art and classes must move
// together.
const engine::ArtNeeds kHostArt(
    "the host's intro", {
                            children("MainClass", {"bar"}),
                            children("PNY_Panfolly_preloader_animationpre_61@12", {"bar", "bar1"}),
                            children("Velvo_preloader_BarDisplay_sg_gfxprecopy_64@200", {"start2"}),
                            framesAtLeast("PNY_Panfolly_preloader_animationpre_61", 12),
                            framesAtLeast("Velvo_preloader_BarDisplay_sg_gfxprecopy_64", 200),
                        });

}  // namespace
}  // namespace host
