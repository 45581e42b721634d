// The resynchronisation of a new zone record with the sentences the previous
// record was analysing: windows of the new internal text are cut into sentences
// by the engine, first around the old interval, then growing backwards and
// forwards, and matched with the old sentences by their texts, until both ends
// of the old interval are found again or the time budget is spent.

#include <algorithm>
#include <functional>
#include <list>
#include <utility>

#include "Quorvel/application-core/ZoneDeTexte.h"
#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/entry/Libparlance.h"

namespace {

// How far each new window reaches beyond the text already cut.
constexpr int kPasFenetreSynchro = 4096;
// How far the first window reaches around the old interval.
constexpr int kMargeFenetreSynchro = 300;
// How many old sentences are looked for at each end, and how far around the
// expected place.
constexpr int kPhrasesBordSynchro = 3;
constexpr int kRayonRechercheSynchro = 5;

ZoneDeTexte::HorlogeSynchro &HorlogeSynchroZone()
{
    static ZoneDeTexte::HorlogeSynchro horloge;
    return horloge;
}

uint64_t MaintenantSynchroZone()
{
    ZoneDeTexte::HorlogeSynchro const &h = HorlogeSynchroZone();
    return h ? h() : DonneTempsAbsoluEnSoixantiemesDeSeconde();
}

// FNV-1a over the UTF-16 units of a sentence's text.
uint64_t HacheTexteSynchroZone(nbk::ChaineN const &texte)
{
    uint64_t h = 1469598103934665603ull;
    for (char16_t c : texte.Prete()) {
        h ^= static_cast<uint64_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

struct ZoneDeTexte::BlocSynchro {
    PhrasesSynchro phrases;
    std::vector<int> correspondance;
    int nombre = 0;
    int indexDebut = -1;
    int indexFin = -1;
    // The previous sentences this window can still hold: those beyond (or, for
    // a backward window, before) the ones earlier windows matched.
    int precedentesRestantes = 0;
};

struct ZoneDeTexte::ListeBlocsSynchro {
    std::list<BlocSynchro> blocs;
    int nbPrecedentes = 0;
    // The lowest and highest previous sentences matched so far.
    int plusBasseAppariee = -1;
    int plusHauteAppariee = -1;

    void NoteAppariees(BlocSynchro const &bloc)
    {
        for (int c : bloc.correspondance) {
            if (c < 0)
                continue;
            plusBasseAppariee = plusBasseAppariee < 0 ? c : std::min(plusBasseAppariee, c);
            plusHauteAppariee = std::max(plusHauteAppariee, c);
        }
    }
};

void ZoneDeTexte::MetsHorlogeSynchro(HorlogeSynchro horloge) { HorlogeSynchroZone() = std::move(horloge); }

void ZoneDeTexte::MetsHorlogeSynchroParDefaut() { HorlogeSynchroZone() = HorlogeSynchro(); }

void ZoneDeTexte::Resynchronise(ZoneDeTexte const &precedente, PhrasesSynchro const &precedentes, CtrlCorr &ctrl)
{
    AcheveEcritures();
    precedente.AcheveEcritures();
    int const mode = precedente.modeIntervalle;
    int const longueur = LongueurInterne();
    if (mode == kModeNonCalcule || mode == kModeToutLeTexte) {
        MetsIntervalle(kModeToutLeTexte, 0, longueur);
        return;
    }
    MetsIntervalle(mode, precedente.debutIntervalle, precedente.finIntervalle);

    ListeBlocsSynchro liste;
    liste.nbPrecedentes = static_cast<int>(precedentes.size());
    BlocSynchro *bloc = nullptr;
    if (!AjouteBlocSynchro(0, liste, bloc, ctrl))
        return;
    bool debutTrouve = true;
    bool finTrouvee = true;
    switch (mode) {
        case kModeDepuisPhrase: debutTrouve = false; break;
        case kModeBorne:
            debutTrouve = false;
            finTrouvee = false;
            break;
        case kModeJusquA:
            bloc->indexDebut = 0;
            finTrouvee = false;
            break;
        default: bloc->indexDebut = 0; break;
    }
    TenteUneSynchro(precedentes, *bloc, debutTrouve, finTrouvee);
    liste.NoteAppariees(*bloc);

    uint64_t const depart = MaintenantSynchroZone();
    bool arriereEpuise = false;
    bool avantEpuise = false;
    while (MaintenantSynchroZone() - depart < kBudgetSynchro) {
        if ((debutTrouve || arriereEpuise) && (finTrouvee || avantEpuise))
            break;
        if (!arriereEpuise && (!debutTrouve || avantEpuise)) {
            if (AjouteBlocSynchro(-1, liste, bloc, ctrl)) {
                TenteUneSynchro(precedentes, *bloc, debutTrouve, finTrouvee);
                liste.NoteAppariees(*bloc);
            } else
                arriereEpuise = true;
            if (finTrouvee || avantEpuise)
                continue;
        }
        if (AjouteBlocSynchro(1, liste, bloc, ctrl)) {
            TenteUneSynchro(precedentes, *bloc, debutTrouve, finTrouvee);
            liste.NoteAppariees(*bloc);
        } else
            avantEpuise = true;
    }
    if (!debutTrouve && !liste.blocs.empty())
        liste.blocs.front().indexDebut = 0;
    AjusteIntervalleApresSynchro(liste);
}

void ZoneDeTexte::DonneFenetreSynchro(int direction, int &debut, int &fin, ContextePerso const &contexte)
{
    int const longueur = LongueurInterne();
    if (direction == 0) {
        positionFenetreBasse = longueur;
        positionFenetreHaute = 0;
        debut = modeIntervalle == kModeToutLeTexte
                    ? 0
                    : std::max(0, std::min(debutIntervalle, longueur) - kMargeFenetreSynchro);
        fin = (modeIntervalle == kModeToutLeTexte || modeIntervalle == kModeDepuisPhrase)
                  ? longueur
                  : std::min(longueur, finIntervalle + kMargeFenetreSynchro);
    } else if (direction < 0) {
        debut = std::max(0, positionFenetreBasse - kPasFenetreSynchro);
        fin = positionFenetreBasse;
    } else {
        debut = positionFenetreHaute;
        fin = std::min(longueur, positionFenetreHaute + kPasFenetreSynchro);
    }
    fin = std::clamp(fin, 0, longueur);
    debut = std::clamp(debut, 0, fin);
    std::u16string_view const v = texteInterne.Chaine().Prete();
    // A window starts at the start of a sentence...
    if (direction <= 0 && debut > 0) {
        int const trouve = libparlance::TrouveDebutPhrase(contexte, debut - 1, fin, v.data());
        if (trouve >= 0 && trouve < debut)
            debut = trouve;
    }
    // ... and ends before the sentence its end would cut.
    if (direction >= 0 && fin < longueur && fin > 0 && !UniCaractere::EstDelimiteur(v[static_cast<std::size_t>(fin - 1)])) {
        int const trouve = libparlance::TrouveDebutPhrase(contexte, fin - 1, longueur, v.data());
        if (trouve >= 0 && trouve < fin &&
            ((direction == 0 && trouve >= finIntervalle) || (direction > 0 && trouve > positionFenetreHaute)))
            fin = trouve;
    }
    debut = std::min(debut, fin);
    positionFenetreBasse = std::min(positionFenetreBasse, debut);
    positionFenetreHaute = std::max(positionFenetreHaute, fin);
}

bool ZoneDeTexte::AjouteBlocSynchro(int direction, ListeBlocsSynchro &liste, BlocSynchro *&dernier, CtrlCorr &ctrl)
{
    int debut = 0;
    int fin = 0;
    DonneFenetreSynchro(direction, debut, fin, ctrl.DonneContextePerso());
    if (fin <= debut)
        return false;
    TexteACorriger texte(false);
    texte.Zones.emplace_back(texteInterne, debut, fin, sujetCourriel);
    PhrasesSynchro phrases;
    ctrl.DecoupeTexteACorriger(texte, phrases);
    if (phrases.empty())
        return false;
    BlocSynchro bloc;
    bloc.nombre = static_cast<int>(phrases.size());
    bloc.precedentesRestantes = liste.nbPrecedentes;
    if (direction > 0 && liste.plusHauteAppariee >= 0)
        bloc.precedentesRestantes = liste.nbPrecedentes - 1 - liste.plusHauteAppariee;
    else if (direction < 0 && liste.plusBasseAppariee >= 0)
        bloc.precedentesRestantes = liste.plusBasseAppariee;
    bloc.phrases = std::move(phrases);
    if (direction < 0 && !liste.blocs.empty()) {
        liste.blocs.push_front(std::move(bloc));
        dernier = &liste.blocs.front();
    } else {
        liste.blocs.push_back(std::move(bloc));
        dernier = &liste.blocs.back();
    }
    return true;
}

void ZoneDeTexte::TenteUneSynchro(PhrasesSynchro const &precedentes, BlocSynchro &bloc, bool &debutTrouve,
                                  bool &finTrouvee)
{
    int const nbPrecedentes = static_cast<int>(precedentes.size());
    // Each sentence's text once: the comparison and the hash read them often.
    std::vector<nbk::ChaineN> textes[2];
    for (std::shared_ptr<Phrase> const &p : precedentes)
        textes[0].push_back(p ? p->DonneTexteTexteur() : nbk::ChaineN());
    for (std::shared_ptr<Phrase> const &p : bloc.phrases)
        textes[1].push_back(p ? p->DonneTexteTexteur() : nbk::ChaineN());
    std::vector<uint64_t> haches[2];
    for (int s = 0; s < 2; ++s)
        for (nbk::ChaineN const &t : textes[s])
            haches[s].push_back(HacheTexteSynchroZone(t));
    Synchro synchro(
        nbPrecedentes, bloc.nombre,
        [&textes](Synchro::sequence s1, int32_t i1, Synchro::sequence s2, int32_t i2) {
            return textes[s1][static_cast<std::size_t>(i1)].Prete() == textes[s2][static_cast<std::size_t>(i2)].Prete();
        },
        [&haches](Synchro::sequence s, int32_t i) { return haches[s][static_cast<std::size_t>(i)]; }, false);
    bloc.correspondance = synchro.Synchronise();
    bloc.correspondance.resize(static_cast<std::size_t>(bloc.nombre), -1);

    // The matched sentences, and their longest run (the first one on ties).
    int apparies = 0;
    int meilleurDebut = -1;
    int meilleureFin = -1;
    int courantDebut = -1;
    for (int k = 0; k < bloc.nombre; ++k) {
        if (bloc.correspondance[static_cast<std::size_t>(k)] < 0) {
            courantDebut = -1;
            continue;
        }
        ++apparies;
        if (courantDebut < 0)
            courantDebut = k;
        if (meilleurDebut < 0 || k - courantDebut > meilleureFin - meilleurDebut) {
            meilleurDebut = courantDebut;
            meilleureFin = k;
        }
    }
    int const plusLongue = meilleurDebut < 0 ? 0 : meilleureFin - meilleurDebut + 1;
    // Measured against the previous sentences the window can still hold: a
    // window past the part that earlier windows matched may hold only the last
    // one or two of them.
    double const part = static_cast<double>(apparies) /
                        static_cast<double>(std::max(1, std::min(bloc.nombre, bloc.precedentesRestantes)));

    if (plusLongue > 1 || (plusLongue > 0 && part >= 0.3)) {
        if (!debutTrouve)
            TrouveDebutSynchro(precedentes, bloc, meilleurDebut);
        if (!finTrouvee) {
            if (nbPrecedentes == 1 && bloc.indexDebut >= 0)
                bloc.indexFin = bloc.indexDebut;
            else
                TrouveFinSynchro(precedentes, bloc, meilleureFin);
        }
    } else if (nbPrecedentes <= 3) {
        // Few sentences, none equal: look for edited ones where the old ones were.
        std::vector<bool> essayees(static_cast<std::size_t>(nbPrecedentes), false);
        if (!debutTrouve && bloc.indexDebut < 0) {
            for (int i = 0; i < nbPrecedentes && bloc.indexDebut < 0; ++i) {
                if (!precedentes[static_cast<std::size_t>(i)])
                    continue;
                essayees[static_cast<std::size_t>(i)] = true;
                Phrase const &p = *precedentes[static_cast<std::size_t>(i)];
                bool dedans = false;
                int const f = TrouvePhraseCorrespondante(p, bloc, dedans);
                int const trouve = TrouvePhraseSemblable(p, bloc, f, bloc.nombre - 1, nbPrecedentes <= 2 && dedans);
                if (trouve >= 0)
                    bloc.indexDebut = trouve;
            }
        }
        if (!finTrouvee) {
            if (nbPrecedentes == 1 && bloc.indexDebut >= 0) {
                bloc.indexFin = bloc.indexDebut;
            } else if (bloc.indexFin < 0) {
                for (int i = nbPrecedentes - 1; i >= 0 && bloc.indexFin < 0; --i) {
                    if (essayees[static_cast<std::size_t>(i)] || !precedentes[static_cast<std::size_t>(i)])
                        continue;
                    Phrase const &p = *precedentes[static_cast<std::size_t>(i)];
                    bool dedans = false;
                    int const f = TrouvePhraseCorrespondante(p, bloc, dedans);
                    int const trouve =
                        TrouvePhraseSemblable(p, bloc, f, bloc.nombre - 1, nbPrecedentes <= 2 && dedans);
                    if (trouve >= 0)
                        bloc.indexFin = trouve;
                }
            }
        }
    }
    if (bloc.indexDebut >= 0 && bloc.indexFin >= 0 && bloc.indexFin < bloc.indexDebut)
        std::swap(bloc.indexDebut, bloc.indexFin);
    if (bloc.indexDebut >= 0)
        debutTrouve = true;
    if (bloc.indexFin >= 0)
        finTrouvee = true;
}

void ZoneDeTexte::TrouveDebutSynchro(PhrasesSynchro const &precedentes, BlocSynchro &bloc, int premier)
{
    int const nbPrecedentes = static_cast<int>(precedentes.size());
    auto const corr = [&bloc](int k) { return bloc.correspondance[static_cast<std::size_t>(k)]; };
    auto const semblable = [&](int k, int j) {
        return k >= 0 && k < bloc.nombre && bloc.phrases[static_cast<std::size_t>(k)] &&
               precedentes[static_cast<std::size_t>(j)] &&
               bloc.phrases[static_cast<std::size_t>(k)]->PhrasesSimilaires(*precedentes[static_cast<std::size_t>(j)],
                                                                             false);
    };
    if (bloc.indexDebut < 0) {
        for (int j = 0; j < std::min(kPhrasesBordSynchro, nbPrecedentes); ++j) {
            int const attendu = j + premier - corr(premier);
            int f = -1;
            for (int k = 0; k < bloc.nombre; ++k) {
                int const c = corr(k);
                if (c == j) {
                    f = k;
                    break;
                }
                if (c > j)
                    break;
            }
            if (f >= 0) {
                if (attendu >= 0 && attendu < bloc.nombre && attendu != f && semblable(attendu, j))
                    f = attendu;
            } else {
                if (attendu < 0 || attendu >= bloc.nombre)
                    break;
                for (int k = 0; k <= kRayonRechercheSynchro && f < 0; ++k) {
                    if (semblable(attendu + k, j))
                        f = attendu + k;
                    else if (k > 0 && semblable(attendu - k, j))
                        f = attendu - k;
                }
            }
            if (f >= 0) {
                bloc.indexDebut = (j > 0 && f - j >= 0) ? f - j : f;
                break;
            }
        }
    }
    if (bloc.indexDebut < 0) {
        int const k = premier - corr(premier);
        if (k >= 0 && k < bloc.nombre)
            bloc.indexDebut = k;
    }
}

void ZoneDeTexte::TrouveFinSynchro(PhrasesSynchro const &precedentes, BlocSynchro &bloc, int dernier)
{
    int const nbPrecedentes = static_cast<int>(precedentes.size());
    auto const corr = [&bloc](int k) { return bloc.correspondance[static_cast<std::size_t>(k)]; };
    auto const semblable = [&](int k, int i) {
        return k >= 0 && k < bloc.nombre && bloc.phrases[static_cast<std::size_t>(k)] &&
               precedentes[static_cast<std::size_t>(i)] &&
               bloc.phrases[static_cast<std::size_t>(k)]->PhrasesSimilaires(*precedentes[static_cast<std::size_t>(i)],
                                                                             false);
    };
    if (bloc.indexFin < 0) {
        int const plusBas = std::max(0, nbPrecedentes - kPhrasesBordSynchro);
        for (int i = nbPrecedentes - 1; i >= plusBas; --i) {
            int const attendu = i + dernier - corr(dernier);
            int d = -1;
            for (int k = bloc.nombre - 1; k >= 0; --k) {
                int const c = corr(k);
                if (c == i) {
                    d = k;
                    break;
                }
                if (c >= 0 && c < i)
                    break;
            }
            if (d >= 0) {
                if (attendu >= 0 && attendu < bloc.nombre && attendu != d && semblable(attendu, i))
                    d = attendu;
            } else {
                if (attendu < 0 || attendu >= bloc.nombre)
                    break;
                for (int k = 0; k <= kRayonRechercheSynchro && d < 0; ++k) {
                    if (semblable(attendu + k, i))
                        d = attendu + k;
                    else if (k > 0 && semblable(attendu - k, i))
                        d = attendu - k;
                }
            }
            if (d >= 0) {
                int const decale = d + (nbPrecedentes - 1 - i);
                bloc.indexFin = decale < bloc.nombre ? decale : d;
                break;
            }
        }
    }
    if (bloc.indexFin < 0) {
        int const k = dernier + (nbPrecedentes - 1 - corr(dernier));
        if (k >= 0 && k < bloc.nombre)
            bloc.indexFin = k;
    }
}

int ZoneDeTexte::TrouvePhraseCorrespondante(Phrase const &precedente, BlocSynchro const &bloc, bool &dedans)
{
    dedans = false;
    if (bloc.nombre <= 1)
        return 0;
    int const debut = precedente.DonneDebutPhDsTexteur();
    int const milieu = debut + (precedente.DonneFinPhDsTexteur(true) - debut) / 2;
    auto const debutDe = [&bloc](int k) {
        Phrase const *p = bloc.phrases[static_cast<std::size_t>(k)].get();
        return p ? p->DonneDebutPhDsTexteur() : 0;
    };
    int const derniere = bloc.nombre - 1;
    for (int k = 0; k < derniere; ++k) {
        if (debutDe(k) <= milieu && milieu < debutDe(k + 1)) {
            dedans = true;
            return k;
        }
    }
    Phrase const *p = bloc.phrases[static_cast<std::size_t>(derniere)].get();
    int const debutDerniere = debutDe(derniere);
    int const longueurDerniere = p ? static_cast<int>(p->DonneTexteTexteur().Longueur()) : 0;
    if (debutDerniere <= milieu && milieu < debutDerniere + longueurDerniere) {
        dedans = true;
        return derniere;
    }
    return milieu < debutDe(0) ? 0 : derniere;
}

int ZoneDeTexte::TrouvePhraseSemblable(Phrase const &precedente, BlocSynchro const &bloc, int depart, int pas,
                                       bool exacte)
{
    auto const accepte = [&](int k, int etape) {
        if (k < 0 || k >= bloc.nombre || !bloc.phrases[static_cast<std::size_t>(k)])
            return false;
        return bloc.phrases[static_cast<std::size_t>(k)]->PhrasesSimilaires(precedente, exacte && etape <= 2);
    };
    for (int k = 0; k <= pas; ++k) {
        if (accepte(depart + k, k))
            return depart + k;
        if (k > 0 && accepte(depart - k, k))
            return depart - k;
    }
    return -1;
}

void ZoneDeTexte::AjusteIntervalleApresSynchro(ListeBlocsSynchro const &liste)
{
    Phrase const *phraseDebut = nullptr;
    Phrase const *phraseFin = nullptr;
    bool debutVu = false;
    for (BlocSynchro const &bloc : liste.blocs) {
        if (!debutVu) {
            if (bloc.indexDebut < 0 || bloc.indexDebut >= bloc.nombre)
                continue;
            debutVu = true;
            phraseDebut = bloc.phrases[static_cast<std::size_t>(bloc.indexDebut)].get();
        }
        if (bloc.indexFin >= 0 && bloc.indexFin < bloc.nombre) {
            phraseFin = bloc.phrases[static_cast<std::size_t>(bloc.indexFin)].get();
            break;
        }
        if (bloc.nombre > 0)
            phraseFin = bloc.phrases[static_cast<std::size_t>(bloc.nombre - 1)].get();
    }
    int const s = phraseDebut ? phraseDebut->DonneDebutPhDsTexteur() : -1;
    int const t = phraseFin ? phraseFin->DonneFinPhDsTexteur(true) : -1;
    int const longueur = LongueurInterne();
    int debut = 0;
    int fin = longueur;
    if ((modeIntervalle == kModeDepuisPhrase || modeIntervalle == kModeBorne) && s != -1)
        debut = std::max(0, std::min(longueur - 1, s));
    if ((modeIntervalle == kModeBorne || modeIntervalle == kModeJusquA) && t != -1)
        fin = std::max(debut, std::min(longueur, t));
    debutIntervalle = debut;
    finIntervalle = fin;
}
