#!/usr/bin/env python3
"""Writes content/MultiLanguageData.txt, the tab-separated language table.

Line 0 names the languages (English first; the names match the platform's language names, so
the device language is found among them); every other line is a key, the English text itself,
followed by its text in each language. Keys with "{0}" get a value filled in by the code.
Fails when a text of the menu scene, the login scene or the in-game screens (tools/menugen/texts.txt,
tools/menugen/login_texts.txt, tools/gamegen/texts.txt) has no entry or a cell is empty.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import level_texts  # noqa: E402
import options_texts  # noqa: E402
import social_texts  # noqa: E402

HERE = os.path.dirname(__file__)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LANGS = ["English", "Spanish", "French", "German", "Portuguese", "Russian", "Italian", "Turkish"]

# key: (es, fr, de, pt, ru, it, tr); English is the key.
T = {
    # Main menu
    "Truck Parking": ("Aparcamiento de camiones", "Parking de camions", "Lkw-Parken", "Estacionamento de caminhões",
                      "Парковка грузовиков", "Parcheggio camion", "Kamyon Park Etme"),
    "PLAY": ("JUGAR", "JOUER", "SPIELEN", "JOGAR", "ИГРАТЬ", "GIOCA", "OYNA"),
    "Settings": ("Ajustes", "Réglages", "Einstellungen", "Configurações", "Настройки", "Impostazioni", "Ayarlar"),
    "Leaderboard": ("Clasificación", "Classement", "Bestenliste", "Classificação", "Рейтинг", "Classifica", "Sıralama"),
    "Achievements": ("Logros", "Succès", "Erfolge", "Conquistas", "Достижения", "Obiettivi", "Başarımlar"),
    "Sign In": ("Iniciar sesión", "Connexion", "Anmelden", "Entrar", "Войти", "Accedi", "Giriş yap"),
    "Free Coins": ("Monedas gratis", "Pièces gratuites", "Gratis-Münzen", "Moedas grátis", "Монеты даром",
                   "Monete gratis", "Bedava jeton"),
    "More Games": ("Más juegos", "Plus de jeux", "Mehr Spiele", "Mais jogos", "Другие игры", "Altri giochi", "Diğer oyunlar"),
    "Rate Us": ("Valóranos", "Notez-nous", "Bewerte uns", "Avalie-nos", "Оцените нас", "Valutaci", "Bizi değerlendir"),
    # Level page
    "Level": ("Nivel", "Niveau", "Level", "Nível", "Уровень", "Livello", "Bölüm"),
    "Swipe to choose a level": ("Desliza para elegir un nivel", "Glissez pour choisir un niveau",
                                "Wische, um ein Level zu wählen", "Deslize para escolher um nível",
                                "Проведите, чтобы выбрать уровень", "Scorri per scegliere un livello",
                                "Bölüm seçmek için kaydır"),
    "Time Limit": ("Tiempo límite", "Temps limite", "Zeitlimit", "Tempo limite", "Лимит времени", "Tempo limite",
                   "Süre sınırı"),
    "Select Level": ("Elige nivel", "Choisir un niveau", "Level wählen", "Escolha o nível", "Выбор уровня",
                     "Scegli il livello", "Bölüm seç"),
    "Level {0} Details": ("Detalles del nivel {0}", "Détails du niveau {0}", "Details zu Level {0}", "Detalhes do nível {0}",
                          "Уровень {0}: подробности", "Dettagli livello {0}", "Bölüm {0} ayrıntıları"),
    "Back": ("Atrás", "Retour", "Zurück", "Voltar", "Назад", "Indietro", "Geri"),
    # Truck page
    "Select Truck": ("Elige camión", "Choisir un camion", "Lkw wählen", "Escolha o caminhão", "Выбор грузовика",
                     "Scegli il camion", "Kamyon seç"),
    "Truck Details": ("Datos del camión", "Fiche du camion", "Lkw-Daten", "Dados do caminhão", "Характеристики",
                      "Dati del camion", "Kamyon bilgileri"),
    "Top Speed": ("Velocidad máx.", "Vitesse max.", "Höchstgeschw.", "Velocidade máx.", "Макс. скорость", "Velocità max",
                  "Azami hız"),
    "Fuel Tank": ("Depósito", "Réservoir", "Tank", "Tanque", "Бак", "Serbatoio", "Yakıt deposu"),
    "kmph": ("km/h", "km/h", "km/h", "km/h", "км/ч", "km/h", "km/sa"),
    "gallons": ("galones", "gallons", "Gallonen", "galões", "галлонов", "galloni", "galon"),
    "Locked": ("Bloqueado", "Verrouillé", "Gesperrt", "Bloqueado", "Закрыто", "Bloccato", "Kilitli"),
    "Buy": ("Comprar", "Acheter", "Kaufen", "Comprar", "Купить", "Compra", "Satın al"),
    "Unlocks in": ("Se desbloquea en", "Déblocage dans", "Frei in", "Desbloqueia em", "Откроется через", "Si sblocca tra",
                   "Açılmasına kalan"),
    "+500 Coins": ("+500 monedas", "+500 pièces", "+500 Münzen", "+500 moedas", "+500 монет", "+500 monete",
                   "+500 jeton"),
    "Share": ("Compartir", "Partager", "Teilen", "Compartilhar", "Поделиться", "Condividi", "Paylaş"),
    "Free Cash": ("Dinero gratis", "Argent gratuit", "Gratis-Geld", "Dinheiro grátis", "Деньги даром",
                  "Soldi gratis", "Bedava para"),
    "OK": ("Aceptar", "OK", "OK", "OK", "ОК", "OK", "Tamam"),
    "Required {0} Truck to play selected Level": (
        "Se necesita el {0} camión para jugar el nivel elegido", "Le {0} camion est requis pour jouer ce niveau",
        "Für dieses Level wird der {0} Lkw benötigt", "É preciso o {0} caminhão para jogar este nível",
        "Для этого уровня нужен {0} грузовик", "Serve il {0} camion per giocare questo livello",
        "Seçilen bölüm için {0} kamyon gerekli"),
    "1st": ("1.er", "1er", "1.", "1.º", "1-й", "1°", "1."),
    "2nd": ("2.º", "2e", "2.", "2.º", "2-й", "2°", "2."),
    "3rd": ("3.er", "3e", "3.", "3.º", "3-й", "3°", "3."),
    "4th": ("4.º", "4e", "4.", "4.º", "4-й", "4°", "4."),
    "5th": ("5.º", "5e", "5.", "5.º", "5-й", "5°", "5."),
    "6th": ("6.º", "6e", "6.", "6.º", "6-й", "6°", "6."),
    "7th": ("7.º", "7e", "7.", "7.º", "7-й", "7°", "7."),
    "8th": ("8.º", "8e", "8.", "8.º", "8-й", "8°", "8."),
    "Congratulations, Selected Truck is Unlocked..!!": (
        "¡¡Enhorabuena, el camión elegido está desbloqueado!!", "Félicitations, le camion choisi est débloqué !",
        "Glückwunsch, der gewählte Lkw ist freigeschaltet!", "Parabéns, o caminhão escolhido foi desbloqueado!",
        "Поздравляем, выбранный грузовик открыт!", "Complimenti, il camion scelto è sbloccato!",
        "Tebrikler, seçilen kamyonun kilidi açıldı!"),
    # Coin shop and free cash
    "Coin Shop": ("Tienda de monedas", "Boutique", "Münzladen", "Loja de moedas", "Магазин монет", "Negozio monete",
                  "Jeton dükkanı"),
    "Watch a Video": ("Mira un vídeo", "Regarder une vidéo", "Video ansehen", "Assista a um vídeo", "Посмотреть видео",
                      "Guarda un video", "Video izle"),
    "Play More": ("Juega más", "Jouez plus", "Mehr spielen", "Jogue mais", "Играть ещё", "Gioca ancora", "Daha fazla oyna"),
    "Like us on Facebook": ("Danos me gusta en Facebook", "Aimez-nous sur Facebook", "Like uns auf Facebook",
                            "Curta-nos no Facebook", "Лайкните нас в Facebook", "Metti mi piace su Facebook",
                            "Facebook'ta bizi beğen"),
    "+Coins": ("+Monedas", "+Pièces", "+Münzen", "+Moedas", "+Монеты", "+Monete", "+Jeton"),
    "Follow us on Instagram": ("Síguenos en Instagram", "Suivez-nous sur Instagram", "Folge uns auf Instagram",
                               "Siga-nos no Instagram", "Подпишитесь в Instagram", "Seguici su Instagram",
                               "Instagram'da bizi takip et"),
    "Follow us on Twitter": ("Síguenos en Twitter", "Suivez-nous sur Twitter", "Folge uns auf Twitter",
                             "Siga-nos no Twitter", "Читайте нас в Twitter", "Seguici su Twitter",
                             "Twitter'da bizi takip et"),
    "Subscribe on YouTube": ("Suscríbete en YouTube", "Abonnez-vous sur YouTube", "Abonniere uns auf YouTube",
                             "Inscreva-se no YouTube", "Подпишитесь на YouTube", "Iscriviti su YouTube",
                             "YouTube'da abone ol"),
    "Watch Video": ("Ver vídeo", "Voir la vidéo", "Video ansehen", "Ver vídeo", "Смотреть видео", "Guarda video",
                    "Video izle"),
    "Congratulations, {0} Coins Added successfully!!": (
        "¡¡Enhorabuena, se han añadido {0} monedas!!", "Félicitations, {0} pièces ajoutées !",
        "Glückwunsch, {0} Münzen gutgeschrieben!", "Parabéns, {0} moedas adicionadas!",
        "Поздравляем, добавлено монет: {0}!", "Complimenti, {0} monete aggiunte!", "Tebrikler, {0} jeton eklendi!"),
    "Congratulations you got 500 Coins..": (
        "¡Enhorabuena, has conseguido 500 monedas!", "Félicitations, vous avez gagné 500 pièces !",
        "Glückwunsch, du hast 500 Münzen erhalten!", "Parabéns, você ganhou 500 moedas!",
        "Поздравляем, вы получили 500 монет!", "Complimenti, hai ottenuto 500 monete!", "Tebrikler, 500 jeton kazandın!"),
    "Video not available, try again later": (
        "Vídeo no disponible, inténtalo más tarde", "Vidéo indisponible, réessayez plus tard",
        "Video nicht verfügbar, versuche es später", "Vídeo indisponível, tente mais tarde",
        "Видео недоступно, попробуйте позже", "Video non disponibile, riprova più tardi",
        "Video yok, daha sonra tekrar deneyin"),
    # Settings and languages
    "Switch": ("Cambiar", "Changer", "Umschalten", "Alternar", "Переключить", "Cambia", "Değiştir"),
    # The HUD's speedometer unit
    "km/h": ("km/h", "km/h", "km/h", "km/h", "км/ч", "km/h", "km/sa"),
    # Why a level failed (the fail screen; written by the code)
    "Time ran out": ("Se acabó el tiempo", "Temps écoulé", "Die Zeit ist abgelaufen", "O tempo acabou", "Время вышло",
                     "Tempo scaduto", "Süre doldu"),
    "You drove into the water": ("Has caído al agua", "Vous êtes tombé à l'eau", "Du bist ins Wasser gefahren",
                                 "Você caiu na água", "Вы заехали в воду", "Sei finito in acqua", "Suya girdin"),
    "You hit the hills": ("Has chocado con las colinas", "Vous avez heurté les collines", "Du bist gegen die Hügel gefahren",
                          "Você bateu nas colinas", "Вы врезались в холмы", "Hai urtato le colline", "Tepelere çarptın"),
    "You drove off the road": ("Te has salido de la carretera", "Vous avez quitté la route", "Du bist von der Straße abgekommen",
                               "Você saiu da estrada", "Вы съехали с дороги", "Sei uscito di strada", "Yoldan çıktın"),
    "Sound On": ("Sonido activado", "Son activé", "Ton an", "Som ligado", "Звук включён", "Audio attivo", "Ses açık"),
    "Sound Off": ("Sonido desactivado", "Son coupé", "Ton aus", "Som desligado", "Звук выключен", "Audio disattivato",
                  "Ses kapalı"),
    "Language": ("Idioma", "Langue", "Sprache", "Idioma", "Язык", "Lingua", "Dil"),
    "Select Language": ("Elige idioma", "Choisir la langue", "Sprache wählen", "Escolha o idioma", "Выбор языка",
                        "Scegli la lingua", "Dil seç"),
    "Privacy Policy": ("Política de privacidad", "Confidentialité", "Datenschutz", "Política de privacidade",
                       "Конфиденциальность", "Privacy", "Gizlilik politikası"),
    "Open": ("Abrir", "Ouvrir", "Öffnen", "Abrir", "Открыть", "Apri", "Aç"),
    # The analytics page of the settings
    "What we send": ("Lo que enviamos", "Ce que nous envoyons", "Was wir senden", "O que enviamos", "Что мы отправляем",
                     "Cosa inviamo", "Ne gönderiyoruz"),
    "Show": ("Ver", "Voir", "Zeigen", "Ver", "Показать", "Mostra", "Göster"),
    "Share usage data": ("Compartir datos de uso", "Partager les données d'utilisation", "Nutzungsdaten teilen",
                         "Compartilhar dados de uso", "Передавать данные об использовании", "Condividi dati di utilizzo",
                         "Kullanım verilerini paylaş"),
    "sent": ("enviado", "envoyé", "gesendet", "enviado", "отправлено", "inviato", "gönderildi"),
    "waiting": ("en espera", "en attente", "wartet", "aguardando", "ожидает", "in attesa", "bekliyor"),
    "No events yet": ("Aún no hay eventos", "Aucun événement pour l'instant", "Noch keine Ereignisse", "Nenhum evento ainda",
                      "Событий пока нет", "Nessun evento per ora", "Henüz olay yok"),
    # Daily bonus
    "Daily Bonus": ("Bonus diario", "Bonus du jour", "Tagesbonus", "Bônus diário", "Ежедневный бонус", "Bonus giornaliero",
                    "Günlük bonus"),
    "Day 1": ("Día 1", "Jour 1", "Tag 1", "Dia 1", "День 1", "Giorno 1", "1. gün"),
    "Day 2": ("Día 2", "Jour 2", "Tag 2", "Dia 2", "День 2", "Giorno 2", "2. gün"),
    "Day 3": ("Día 3", "Jour 3", "Tag 3", "Dia 3", "День 3", "Giorno 3", "3. gün"),
    "Day 4": ("Día 4", "Jour 4", "Tag 4", "Dia 4", "День 4", "Giorno 4", "4. gün"),
    "Day 5": ("Día 5", "Jour 5", "Tag 5", "Dia 5", "День 5", "Giorno 5", "5. gün"),
    "Day 6+": ("Día 6+", "Jour 6+", "Tag 6+", "Dia 6+", "День 6+", "Giorno 6+", "6.+ gün"),
    "Claim": ("Recoger", "Récupérer", "Abholen", "Resgatar", "Забрать", "Riscuoti", "Al"),
    "Bonus Ends in": ("El bonus termina en", "Le bonus finit dans", "Bonus endet in", "O bônus acaba em",
                      "Бонус закончится через", "Il bonus scade tra", "Bonusun bitmesine"),
    # Rate popups
    "Do you enjoy driving these trucks?": ("¿Te gusta conducir estos camiones?", "Aimez-vous conduire ces camions ?",
                                           "Macht dir das Lkw-Fahren Spaß?", "Você gosta de dirigir estes caminhões?",
                                           "Вам нравится водить эти грузовики?", "Ti piace guidare questi camion?",
                                           "Bu kamyonları sürmeyi sevdin mi?"),
    "Yes!": ("¡Sí!", "Oui !", "Ja!", "Sim!", "Да!", "Sì!", "Evet!"),
    "Not really": ("No mucho", "Pas vraiment", "Nicht wirklich", "Não muito", "Не очень", "Non molto", "Pek değil"),
    "Please rate us 5 stars": ("Valóranos con 5 estrellas", "Donnez-nous 5 étoiles", "Bitte bewerte uns mit 5 Sternen",
                               "Dê-nos 5 estrelas", "Поставьте нам 5 звёзд", "Dacci 5 stelle",
                               "Lütfen bize 5 yıldız ver"),
    "Rate Now": ("Valorar ahora", "Noter maintenant", "Jetzt bewerten", "Avaliar agora", "Оценить", "Valuta ora",
                 "Şimdi değerlendir"),
    "Later": ("Más tarde", "Plus tard", "Später", "Mais tarde", "Позже", "Più tardi", "Sonra"),
    "Thank You!": ("¡Gracias!", "Merci !", "Danke!", "Obrigado!", "Спасибо!", "Grazie!", "Teşekkürler!"),
    # In-game screens
    "Steer Left": ("Girar a la izquierda", "Tourner à gauche", "Links lenken", "Virar à esquerda", "Руль влево",
                   "Sterza a sinistra", "Sola dön"),
    "Steer Right": ("Girar a la derecha", "Tourner à droite", "Rechts lenken", "Virar à direita", "Руль вправо",
                    "Sterza a destra", "Sağa dön"),
    "Brake": ("Frenar", "Freiner", "Bremsen", "Frear", "Тормоз", "Freno", "Fren"),
    "Accelerate": ("Acelerar", "Accélérer", "Gas geben", "Acelerar", "Газ", "Accelera", "Gaz"),
    "Park before the time runs out": ("Aparca antes de que se acabe el tiempo", "Garez-vous avant la fin du temps",
                                      "Parke, bevor die Zeit abläuft", "Estacione antes que o tempo acabe",
                                      "Припаркуйтесь, пока не вышло время", "Parcheggia prima che scada il tempo",
                                      "Süre bitmeden park et"),
    "LEVEL CLEAR!": ("¡NIVEL SUPERADO!", "NIVEAU RÉUSSI !", "LEVEL GESCHAFFT!", "NÍVEL CONCLUÍDO!", "УРОВЕНЬ ПРОЙДЕН!",
                     "LIVELLO SUPERATO!", "BÖLÜM TAMAM!"),
    "Watch a video for +500 coins": ("Mira un vídeo y gana +500 monedas", "Regardez une vidéo pour +500 pièces",
                                     "Sieh ein Video für +500 Münzen", "Assista a um vídeo por +500 moedas",
                                     "Посмотрите видео: +500 монет", "Guarda un video per +500 monete",
                                     "+500 jeton için video izle"),
    "No Thanks": ("No, gracias", "Non merci", "Nein danke", "Não, obrigado", "Нет, спасибо", "No, grazie", "Hayır, sağ ol"),
    "PAUSED": ("PAUSA", "PAUSE", "PAUSE", "PAUSA", "ПАУЗА", "PAUSA", "DURAKLATILDI"),
    "Resume": ("Seguir", "Reprendre", "Weiter", "Continuar", "Продолжить", "Riprendi", "Devam"),
    "Retry": ("Reintentar", "Rejouer", "Nochmal", "De novo", "Заново", "Riprova", "Tekrar"),
    "Menu": ("Menú", "Menu", "Menü", "Menu", "Меню", "Menu", "Menü"),
    "CONTINUE?": ("¿CONTINUAR?", "CONTINUER ?", "WEITERFAHREN?", "CONTINUAR?", "ПРОДОЛЖИТЬ?", "CONTINUARE?", "DEVAM?"),
    "Watch a video and drive on": ("Mira un vídeo y sigue conduciendo", "Regardez une vidéo et repartez",
                                   "Sieh ein Video und fahr weiter", "Assista a um vídeo e siga dirigindo",
                                   "Посмотрите видео и езжайте дальше", "Guarda un video e riparti",
                                   "Video izle ve sürmeye devam et"),
    "Continue": ("Continuar", "Continuer", "Weiter", "Continuar", "Дальше", "Continua", "Devam"),
    "Time": ("Tiempo", "Temps", "Zeit", "Tempo", "Время", "Tempo", "Süre"),
    "Reward": ("Premio", "Gain", "Belohnung", "Prêmio", "Награда", "Premio", "Ödül"),
    "LEVEL FAILED": ("NIVEL FALLIDO", "NIVEAU ÉCHOUÉ", "LEVEL VERLOREN", "NÍVEL FALHOU", "УРОВЕНЬ НЕ ПРОЙДЕН",
                     "LIVELLO FALLITO", "BÖLÜM BAŞARISIZ"),
    "More": ("Más", "Plus", "Mehr", "Mais", "Ещё", "Altro", "Daha"),
    "LEVEL COMPLETE!": ("¡NIVEL COMPLETADO!", "NIVEAU TERMINÉ !", "LEVEL ABGESCHLOSSEN!", "NÍVEL COMPLETO!",
                        "УРОВЕНЬ ЗАВЕРШЁН!", "LIVELLO COMPLETATO!", "BÖLÜM BİTTİ!"),
    "2X Reward": ("Premio x2", "Gain x2", "2x Belohnung", "Prêmio x2", "Награда x2", "Premio x2", "2x Ödül"),
    "Next": ("Siguiente", "Suivant", "Weiter", "Próximo", "Далее", "Avanti", "Sonraki"),
    "RATE US": ("VALÓRANOS", "NOTEZ-NOUS", "BEWERTE UNS", "AVALIE-NOS", "ОЦЕНИТЕ НАС", "VALUTACI", "BİZİ DEĞERLENDİR"),
    "SHARE": ("COMPARTIR", "PARTAGER", "TEILEN", "COMPARTILHAR", "ПОДЕЛИТЬСЯ", "CONDIVIDI", "PAYLAŞ"),
    "NEW TRUCK!": ("¡NUEVO CAMIÓN!", "NOUVEAU CAMION !", "NEUER LKW!", "NOVO CAMINHÃO!", "НОВЫЙ ГРУЗОВИК!", "NUOVO CAMION!",
                   "YENİ KAMYON!"),
    "Your second truck is ready. Claim it now!": (
        "Tu segundo camión está listo. ¡Recógelo ya!", "Votre deuxième camion est prêt. Récupérez-le !",
        "Dein zweiter Lkw ist bereit. Hol ihn dir jetzt!", "Seu segundo caminhão está pronto. Resgate agora!",
        "Ваш второй грузовик готов. Заберите его!", "Il tuo secondo camion è pronto. Riscuotilo ora!",
        "İkinci kamyonun hazır. Hemen al!"),
    # Loading screen
    "Loading": ("Cargando", "Chargement", "Lädt", "Carregando", "Загрузка", "Caricamento", "Yükleniyor"),
    # Driving hints of the level page
    "Maintain maximum speed to cover the distance": (
        "Mantén la velocidad máxima para cubrir la distancia", "Gardez la vitesse maximale pour couvrir la distance",
        "Halte die Höchstgeschwindigkeit, um die Strecke zu schaffen", "Mantenha a velocidade máxima para cobrir a distância",
        "Держите максимальную скорость, чтобы пройти дистанцию", "Mantieni la velocità massima per coprire la distanza",
        "Mesafeyi kat etmek için azami hızı koru"),
    "The max speed limit should be covered": (
        "Hay que llegar al límite de velocidad", "Il faut atteindre la vitesse limite",
        "Das Tempolimit sollte ausgefahren werden", "É preciso chegar ao limite de velocidade",
        "Нужно выжать максимальную скорость", "Bisogna raggiungere il limite di velocità",
        "Azami hız sınırına ulaşılmalı"),
    "Control your speed & cover the distance": (
        "Controla tu velocidad y cubre la distancia", "Maîtrisez votre vitesse et couvrez la distance",
        "Behalte dein Tempo im Griff und schaffe die Strecke", "Controle sua velocidade e cubra a distância",
        "Контролируйте скорость и пройдите дистанцию", "Controlla la velocità e copri la distanza",
        "Hızını kontrol et ve mesafeyi kat et"),
    "Speed limit should be maintained to cover the distance": (
        "Respeta el límite de velocidad para cubrir la distancia",
        "Respectez la limite de vitesse pour couvrir la distance",
        "Halte das Tempolimit ein, um die Strecke zu schaffen",
        "Respeite o limite de velocidade para cobrir a distância",
        "Соблюдайте ограничение скорости, чтобы пройти дистанцию",
        "Rispetta il limite di velocità per coprire la distanza",
        "Mesafeyi kat etmek için hız sınırına uy"),
    # The service kit's messages and dialogs
    "Network Not Available": ("Red no disponible", "Réseau indisponible", "Kein Netzwerk", "Rede indisponível",
                              "Сеть недоступна", "Rete non disponibile", "Ağ bağlantısı yok"),
    "Internet Not Available": ("Sin conexión a Internet", "Internet indisponible", "Kein Internet", "Sem internet",
                               "Нет интернета", "Internet non disponibile", "İnternet bağlantısı yok"),
    "No Web Browser Available": ("No hay ningún navegador web disponible", "Aucun navigateur web disponible",
                                 "Kein Webbrowser verfügbar", "Nenhum navegador disponível", "Нет доступного браузера",
                                 "Nessun browser disponibile", "Kullanılabilir web tarayıcısı yok"),
    "Link Not Available": ("Enlace no disponible", "Lien indisponible", "Link nicht verfügbar", "Link indisponível",
                           "Ссылка недоступна", "Link non disponibile", "Bağlantı kullanılamıyor"),
    "Coins Added Successfully": ("monedas añadidas", "pièces ajoutées", "Münzen gutgeschrieben", "moedas adicionadas",
                                 "монет добавлено", "monete aggiunte", "jeton eklendi"),
    "Keys Added Successfully": ("llaves añadidas", "clés ajoutées", "Schlüssel gutgeschrieben", "chaves adicionadas",
                                "ключей добавлено", "chiavi aggiunte", "anahtar eklendi"),
    "Hoverboards Added Successfully": ("hoverboards añadidos", "hoverboards ajoutés", "Hoverboards gutgeschrieben",
                                       "hoverboards adicionados", "ховербордов добавлено", "hoverboard aggiunti",
                                       "hoverboard eklendi"),
    "Wings Added Successfully": ("alas añadidas", "ailes ajoutées", "Flügel gutgeschrieben", "asas adicionadas",
                                 "крыльев добавлено", "ali aggiunte", "kanat eklendi"),
    "Scorebooster Added Successfully": ("multiplicadores añadidos", "boosts de score ajoutés", "Punkte-Booster gutgeschrieben",
                                        "multiplicadores adicionados", "ускорителей очков добавлено",
                                        "moltiplicatori aggiunti", "puan artırıcı eklendi"),
    "Thank You for Your Feedback": ("Gracias por tu opinión", "Merci pour votre avis", "Danke für dein Feedback",
                                    "Obrigado pela sua opinião", "Спасибо за отзыв", "Grazie per il tuo parere",
                                    "Geri bildirimin için teşekkürler"),
    "Please Agree Privacy Policy": ("Acepta la política de privacidad", "Acceptez la politique de confidentialité",
                                    "Bitte stimme der Datenschutzerklärung zu", "Aceite a política de privacidade",
                                    "Примите политику конфиденциальности", "Accetta l'informativa sulla privacy",
                                    "Lütfen gizlilik politikasını kabul et"),
    "Please Agree User Agreement": ("Acepta el acuerdo de usuario", "Acceptez les conditions d'utilisation",
                                    "Bitte stimme der Nutzungsvereinbarung zu", "Aceite o contrato de usuário",
                                    "Примите пользовательское соглашение", "Accetta il contratto d'uso",
                                    "Lütfen kullanıcı sözleşmesini kabul et"),
    "Authentication Failed": ("Error de autenticación", "Échec de l'authentification", "Anmeldung fehlgeschlagen",
                              "Falha na autenticação", "Ошибка входа", "Autenticazione non riuscita",
                              "Kimlik doğrulama başarısız"),
    "Please Select At Least One Friend": ("Elige al menos un amigo", "Choisissez au moins un ami",
                                          "Bitte wähle mindestens einen Freund", "Escolha pelo menos um amigo",
                                          "Выберите хотя бы одного друга", "Scegli almeno un amico",
                                          "Lütfen en az bir arkadaş seç"),
    "Please Update The Game To Latest Version": ("Actualiza el juego a la última versión",
                                                 "Mettez le jeu à jour vers la dernière version",
                                                 "Bitte aktualisiere das Spiel auf die neueste Version",
                                                 "Atualize o jogo para a versão mais recente",
                                                 "Обновите игру до последней версии",
                                                 "Aggiorna il gioco all'ultima versione",
                                                 "Lütfen oyunu en son sürüme güncelle"),
    "Update": ("Actualizar", "Mettre à jour", "Aktualisieren", "Atualizar", "Обновить", "Aggiorna", "Güncelle"),
    "Cancel": ("Cancelar", "Annuler", "Abbrechen", "Cancelar", "Отмена", "Annulla", "İptal"),
    "Please Rate this game": ("Valora este juego", "Notez ce jeu", "Bitte bewerte dieses Spiel", "Avalie este jogo",
                              "Оцените эту игру", "Valuta questo gioco", "Lütfen bu oyunu değerlendir"),
    "Rate US": ("Valóranos", "Notez-nous", "Bewerte uns", "Avalie-nos", "Оцените нас", "Valutaci", "Bizi değerlendir"),
    "Do you want to exit": ("¿Quieres salir?", "Voulez-vous quitter ?", "Möchtest du beenden?", "Deseja sair?",
                            "Выйти из игры?", "Vuoi uscire?", "Çıkmak istiyor musun?"),
    "Yes": ("Sí", "Oui", "Ja", "Sim", "Да", "Sì", "Evet"),
    "No": ("No", "Non", "Nein", "Não", "Нет", "No", "Hayır"),
    "Wait": ("Espera", "Patientez", "Bitte warten", "Aguarde", "Подождите", "Attendi", "Bekle"),
}

def level_hints():
    out = {}
    for text, ordinal, form in level_texts.truck_requirements():
        local = T[ordinal]
        out[text] = tuple(f.replace("{0}", local[i]) for i, f in enumerate(level_texts.HINT_FORMS[form][1]))
    return out


def main():
    table = dict(T)
    table.update(level_hints())
    table.update(options_texts.T)
    table.update(social_texts.T)
    problems = []
    for k, v in table.items():
        if len(v) != len(LANGS) - 1:
            problems.append(f"{k!r}: {len(v)} translations")
        for cell in (k,) + tuple(v):
            if not cell or "\t" in cell or "\n" in cell:
                problems.append(f"{k!r}: empty cell or tab/line feed")
    for texts in (os.path.join(HERE, "texts.txt"), os.path.join(HERE, "login_texts.txt"),
                  os.path.join(ROOT, "tools", "gamegen", "texts.txt")):
        with open(texts, encoding="utf-8") as f:
            for line in f.read().splitlines():
                if line and line not in table:
                    problems.append(f"scene text {line!r} has no entry")
    if problems:
        sys.exit("language table:\n  " + "\n  ".join(problems))
    lines = ["KEY\t" + "\t".join(LANGS)]
    lines += [k + "\t" + k + "\t" + "\t".join(v) for k, v in table.items()]
    path = os.path.join(ROOT, "content", "MultiLanguageData.txt")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", os.path.relpath(path, ROOT), f"({len(table)} keys, {len(LANGS)} languages)")


if __name__ == "__main__":
    main()
