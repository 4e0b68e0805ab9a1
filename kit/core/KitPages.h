#pragma once

// Registers the kit's designed prompts (exit page, rate pop-up with its stars and opener), their
// probes and those of the follow rewards, whose component the menu registers:
// `field RatePopUp_Vantrel.selectedStars`, `field GameData.isRated`, `field ExitGamePage.hasPicture`,
// `field SocialButtonEvents.status.KEY`.
void RegisterKitPages();
