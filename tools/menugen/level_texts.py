"""The level page's per-level texts: what truck a level needs, built from the level's own file,
and a driving hint. Both the menu scene (the details panel's lists) and the language table (their
translations) are made from here, so the panel and the level files cannot disagree.
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = 15

# The truck requirement's four phrasings, taking turns level by level: the English ending after
# the truck's ordinal, and the whole text in each other language with "{0}" for the ordinal.
HINT_FORMS = [
    (" Truck is the minimum requirement to win this level !!",
     ("¡¡El {0} camión es el requisito mínimo para ganar este nivel!!", "Le {0} camion est le minimum pour gagner ce niveau !",
      "Der {0} Lkw ist das Minimum, um dieses Level zu schaffen!", "O {0} caminhão é o mínimo para vencer este nível!",
      "Для победы на этом уровне нужен хотя бы {0} грузовик!", "Il {0} camion è il minimo per vincere questo livello!",
      "Bu bölümü kazanmak için en az {0} kamyon gerekir!")),
    (" Truck is required to complete this level",
     ("Se necesita el {0} camión para completar este nivel", "Le {0} camion est requis pour finir ce niveau",
      "Der {0} Lkw wird für dieses Level benötigt", "O {0} caminhão é necessário para concluir este nível",
      "Для прохождения уровня нужен {0} грузовик", "Serve il {0} camion per completare questo livello",
      "Bu bölümü bitirmek için {0} kamyon gerekli")),
    (" Truck is the mandate option to win this level",
     ("El {0} camión es obligatorio para ganar este nivel", "Le {0} camion est obligatoire pour gagner ce niveau",
      "Der {0} Lkw ist Pflicht, um dieses Level zu gewinnen", "O {0} caminhão é obrigatório para vencer este nível",
      "Для победы обязателен {0} грузовик", "Il {0} camion è obbligatorio per vincere questo livello",
      "Bu bölümü kazanmak için {0} kamyon şart")),
    (" Truck is mandatory to complete this level",
     ("El {0} camión es obligatorio para completar este nivel", "Le {0} camion est obligatoire pour finir ce niveau",
      "Der {0} Lkw ist für dieses Level vorgeschrieben", "O {0} caminhão é obrigatório para concluir este nível",
      "Для прохождения уровня обязателен {0} грузовик", "Il {0} camion è obbligatorio per completare questo livello",
      "Bu bölümü bitirmek için {0} kamyon zorunlu")),
]

# The driving hints, taking turns level by level (their translations are in the language table).
DRIVING_HINTS = ["Maintain maximum speed to cover the distance", "The max speed limit should be covered",
                 "Control your speed & cover the distance", "Speed limit should be maintained to cover the distance"]


def truck_ordinal(level):
    """The truck's ordinal word ("2nd") from content/levels/levelNN.json."""
    with open(os.path.join(ROOT, "content", "levels", f"level{level:02d}.json"), encoding="utf-8") as f:
        return json.load(f)["truckReqString"]


def truck_requirements():
    """One English requirement text per level, level 1 first, with (ordinal, phrasing index)."""
    out = []
    for level in range(1, LEVELS + 1):
        ordinal = truck_ordinal(level)
        form = (level - 1) % len(HINT_FORMS)
        out.append((ordinal + HINT_FORMS[form][0], ordinal, form))
    return out


def driving_hints():
    """One English driving hint per level, level 1 first."""
    return [DRIVING_HINTS[(level - 1) % len(DRIVING_HINTS)] for level in range(1, LEVELS + 1)]
