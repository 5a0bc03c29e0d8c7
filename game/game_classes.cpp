/*
 * Ties each art symbol name to the C++ class that gives it behaviour, and installs the lookup that
 * finds the running level. It has to run before the game asks the library for its screens.
 */
#include "game/game_classes.h"

#include "audio/sound_toggles.h"
#include "engine/fields.h"
#include "engine/library.h"
#include "game/level_container.h"
#include "game/level_ui.h"
#include "game/menu_screens.h"
#include "game/overlays.h"
#include "game/result_screens.h"
#include "game/velmora.h"
#include "links/logo_clip.h"

namespace velmora {

void registerGameClasses() {
  auto& lib = engine::library();
  lib.bind<Velmora>("Velmora");
  lib.bind<Welcome_Velmora>("Welcome_Velmora");
  lib.bind<Instruction_Velmora>("Instruction_Velmora");
  lib.bind<CreditScreen_Velmora>("CreditScreen_Velmora");
  lib.bind<Tutorial_Velmora>("Tutorial_Velmora");
  lib.bind<bodyBabysobbingsitwelcom_720>("bodyBabysobbingsitwelcom_720");
  lib.bind<Orrindale_21>("Orrindale_21");
  lib.bind<PauseScreen_Velmora>("PauseScreen_Velmora");
  lib.bind<ExitScreen_Velmora>("ExitScreen_Velmora");
  lib.bind<YouWin_Velmora>("YouWin_Velmora");
  lib.bind<YouLose_Velmora>("YouLose_Velmora");
  lib.bind<Container_Velmora>("Container_Velmora");
  lib.bind<Step_Velmora>("Step_Velmora");
  lib.bind<Levelup_186>("Levelup_186");
  lib.bind<levelupbtn_189>("levelupbtn_189");
  lib.bind<Mc_pausebuttoncopy11_180>("Mc_pausebuttoncopy11_180");
  lib.bind<_1stpausecopy11_181>("_1stpausecopy11_181");
  lib.bind<hand41_173>("hand41_173");
  lib.bind<Frame_Smiley>("Frame_Smiley");
  // The toggles switch the game's mute flags and the controller's volumes.
  lib.bind("SoundSymbol_Velmora", [] {
    // These two need a factory because their constructor takes a channel: the mute flag to flip
    // and the setter for the matching volume. The setter looks up the sound controller when
    // called, so it keeps working after Main has made a new one.
    return std::make_shared<SoundSymbol_Velmora>(
        ToggleChannel{&Velmora::musicOff, [](int v) { Velmora::sounds().setMusicVolume(v); }});
  });
  lib.bind("SoundSymbol1_Velmora", [] {
    return std::make_shared<SoundSymbol1_Velmora>(
        ToggleChannel{&Velmora::soundOff, [](int v) { Velmora::sounds().setSoundVolume(v); }});
  });
  lib.bind<ZQLogo_Velmora>("ZQLogo_Velmora");

  // The level is looked up afresh on each call, since every level start makes a new container. The
  // result is null when there is no game, no container or no level in it.
  engine::roots().level = []() -> engine::Node* {
    auto* game = engine::roots().game ? dynamic_cast<Velmora*>(engine::roots().game()) : nullptr;
    return game && game->container ? game->container->step.get() : nullptr;
  };
}

}  // namespace velmora
