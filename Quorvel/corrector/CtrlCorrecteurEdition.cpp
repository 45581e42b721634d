// Edits typed in the corrector's own text. The window changes at once; the
// document takes the edit later, in one piece: the controller keeps a single
// pending edit (its range in the document's coordinates and its current text),
// grows it while the user types in the same place, and writes it back when the
// caret leaves, when the edit timer fires, when the pending text spans a
// sentence boundary, or before any command.

#include <algorithm>
#include <cassert>
#include <string_view>

#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// The longest run of blanks, and of line breaks, an edit may leave.
constexpr int kBlancsConsecutifsMax = 3;
constexpr int kSautsConsecutifsMax = 2;
// How much of the text an edit alert quotes.
constexpr std::size_t kLongueurCitation = 40;
// How many characters beside an insertion must still be the host's.
constexpr int kContexteVerification = 5;

bool EstSautDeLigne(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2029'; }

// Delete at the end of a line, or Backspace at the start of the next, takes
// out line breaks between two sentences of one document, and the lines
// join. Those breaks lie between the two texts and have no document
// position of their own, so the edit is taken as the replacement of the
// range from the first sentence's last character to the next one's first by
// what is left of it: the window's text is the same either way, and the
// document can take it. The displays are read as they were before the edit;
// the window's text too unless faite (the window made the edit already).
void ElargisJonctionLignes(CtrlCorrecteur const &ctrl, int &debut, int &fin, UniChaine &texte, bool faite)
{
    if (ctrl.fenetre == nullptr || !texte.EstVide() || fin <= debut || debut <= 0)
        return;
    int index = -1;
    Affichage *q = ctrl.DonneAffichagePourPosition(debut - 1, false, &index);
    if (q == nullptr || q->rangAffiche < 0 || q->DonneLongueurTexte() <= 0 ||
        static_cast<uint64_t>(q->rangAffiche) + 1 >= ctrl.affichagesAffiches.Taille())
        return;
    int const finQ = q->DonneDebutDansTexte() + q->DonneLongueurTexte() + ctrl.DecalageDiffere(q);
    Affichage *r = ctrl.affichagesAffiches[static_cast<uint64_t>(q->rangAffiche) + 1];
    bool const separateur = r->DonneSeparateur() != nullptr && (r->DonneEtats() & Affichage::kAvecSeparateur) != 0;
    int const debutR = r->DonneDebutDansTexte();
    if (debut != finQ || fin > debutR || r->DonneLongueurTexte() <= 0 || separateur ||
        r->DonneIndexZone() != q->DonneIndexZone())
        return;
    // What stays of the range: the last character before, the breaks the
    // edit leaves and the next text's first character.
    int const reste = debutR + 1 - fin;
    UniChaine const avant = ctrl.fenetre->DonneTexte(debut - 1, debut);
    UniChaine const apres =
        faite ? ctrl.fenetre->DonneTexte(debut, debut + reste) : ctrl.fenetre->DonneTexte(fin, debutR + 1);
    if (avant.Longueur() != 1 || EstSautDeLigne(avant.Texte().front()) ||
        apres.Longueur() != reste || EstSautDeLigne(apres.Texte().back()))
        return;
    --debut;
    fin = debutR + 1;
    texte = avant + apres;
}

// What the document can take of a typed text: no invisible character but
// blanks and line breaks, no control character, no half of a surrogate pair.
bool TexteTapeAdmissible(UniChaine const &texte)
{
    std::u16string const &t = texte.Texte();
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t const c = t[i];
        if (EstSautDeLigne(c) || c == u'\t' || c == u' ')
            continue;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= t.size() || t[i + 1] < 0xDC00 || t[i + 1] > 0xDFFF)
                return false;
            ++i;
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        if (UniCaractere::EstTransparent(c) && !UniCaractere::EstEspace(c))
            return false;
    }
    return true;
}

} // namespace

void CtrlCorrecteur::FusionneTextesEnAttente(bool enAttente, UniChaine const &texteEnAttente, int debutEnAttente,
                                             int finEnAttente, int debut, int fin, UniChaine const &texte,
                                             UniChaine &texteFusionne, int &debutFusionne, int &finFusionne)
{
    if (!enAttente) {
        texteFusionne = texte;
        debutFusionne = debut;
        finFusionne = fin;
        return;
    }
    texteFusionne = texteEnAttente;
    debutFusionne = debutEnAttente;
    finFusionne = finEnAttente;
    int const g = debutEnAttente;
    int const h = g + static_cast<int>(texteEnAttente.Longueur());
    if (h < debut || fin < g)
        return;
    int const a = std::max(debut - g, 0);
    int const b = std::min(fin, h) - g;
    std::u16string fusion = texteEnAttente.Texte();
    fusion.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), texte.Texte());
    texteFusionne = UniChaine(std::u16string_view(fusion));
    if (debut < g)
        debutFusionne = debut;
    if (h < fin)
        finFusionne += fin - h;
}

void CtrlCorrecteur::FusionneModificationEnAttente(int debutTape, int finTape, UniChaine const &texte,
                                                   UniChaine &texteFusionne, int &debutFusionne, int &finFusionne,
                                                   Curseur &premier, Curseur &dernier, bool marquer,
                                                   bool convertirSauts, bool fenetreModifiee)
{
    UniChaine t = texte;
    int debut = debutTape;
    int fin = finTape;
    if (modificationEnAttente && fenetre != nullptr) {
        // An edit apart from the pending one takes in the window's text
        // between them: one pending edit then holds both, and neither is
        // dropped when it is written back.
        int const g = debutEnAttente;
        int const h = g + static_cast<int>(texteEnAttente.Longueur());
        int const longueur = static_cast<int>(texte.Longueur());
        if (fin < g) {
            // Once the window made the edit, the text between stands after
            // the typed text.
            int const delta = longueur - (fin - debut);
            UniChaine const entre =
                fenetreModifiee ? fenetre->DonneTexte(debut + longueur, g + delta) : fenetre->DonneTexte(fin, g);
            t = UniChaine(std::u16string_view(texte.Texte() + entre.Texte()));
            fin = g;
        } else if (h < debut) {
            UniChaine const entre = fenetre->DonneTexte(h, debut);
            t = UniChaine(std::u16string_view(entre.Texte() + texte.Texte()));
            debut = h;
        }
    }
    if (convertirSauts) {
        // The document's own paragraph mark, one character for one so that
        // the pending range keeps the window's length.
        UniChaine const separateur = SeparateurLigneDocument();
        if (separateur.Longueur() == 1) {
            std::u16string s = t.Texte();
            for (char16_t &c : s)
                if (c == u'\n' || c == u'\r')
                    c = separateur.Texte()[0];
            t = UniChaine(std::u16string_view(s));
        }
    }
    bool const insertion = debut == fin;
    int const e = insertion ? fin : fin - 1;
    int64_t const n = static_cast<int64_t>(affichagesAffiches.Taille());
    auto const affichage = [this](int64_t i) { return affichagesAffiches[static_cast<uint64_t>(i)]; };
    auto const marque = [&](int64_t i) {
        if (marquer) {
            bool change = false;
            affichage(i)->MarqueModifiee(change);
        }
    };
    UniChaine const texteAvant = texteEnAttente;
    int const debutAvant = debutEnAttente;
    int const finAvant = finEnAttente;
    bool const enAttente = modificationEnAttente;
    FusionneTextesEnAttente(enAttente, texteAvant, debutAvant, finAvant, debut, fin, t, texteFusionne, debutFusionne,
                            finFusionne);
    if (n == 0) {
        premier = Curseur{0, &affichagesAffiches};
        dernier = Curseur{n + 1, &affichagesAffiches};
        return;
    }
    if (!enAttente) {
        // The displays lie one after the other: those whose block starts
        // after the edit's end are passed by bisection over the starts, and
        // the walk only reads the few that start where the edit ends (the
        // inclusive rule looks at each one's text there).
        int64_t bas = 0;
        int64_t haut = n;
        while (bas < haut) {
            int64_t const milieu = bas + (haut - bas) / 2;
            if (affichage(milieu)->DonneDebutBloc() <= e)
                bas = milieu + 1;
            else
                haut = milieu;
        }
        int64_t r = std::max<int64_t>(bas - 1, 0);
        while (r > 0 && affichage(r)->DebuteApres(e, insertion))
            --r;
#ifndef NDEBUG
        // The walk from the last display the bisection stands for.
        int64_t depuisLaFin = n - 1;
        while (depuisLaFin > 0 && affichage(depuisLaFin)->DebuteApres(e, insertion))
            --depuisLaFin;
        assert(depuisLaFin == r);
#endif
        int64_t q = r;
        while (q > 0 && affichage(q)->DebuteApres(debut, insertion)) {
            marque(q);
            --q;
        }
        if (fin >= affichage(q)->DonneDebutDansTexte())
            marque(q);
        premier = Curseur{q + 1, &affichagesAffiches};
        dernier = Curseur{r + 1, &affichagesAffiches};
        return;
    }
    int const g = debutAvant;
    int const h = g + static_cast<int>(texteAvant.Longueur());
    if (h < debut || fin < g)
        return;
    int64_t q = std::clamp<int64_t>(premier.position - 1, 0, n - 1);
    int64_t r = std::clamp<int64_t>(dernier.position - 1, 0, n - 1);
    if (debut < g)
        while (q > 0 && affichage(q)->DebuteApres(debut, insertion)) {
            --q;
            marque(q);
        }
    if (h < fin)
        while (r + 1 < n && !affichage(r + 1)->DebuteApres(e, insertion)) {
            ++r;
            marque(r);
        }
    premier = Curseur{q + 1, &affichagesAffiches};
    dernier = Curseur{r + 1, &affichagesAffiches};
}

UniChaine CtrlCorrecteur::SeparateurLigneDocument() const
{
    auto *agent = dynamic_cast<InterfaceAgentTexteur *>(texteur);
    return agent != nullptr ? agent->DonneSeparateurParagraphes() : UniChaine(u"\n");
}

bool CtrlCorrecteur::ConvertisEnAttenteVersTexteur(int debut, int fin, Affichage const *premier,
                                                   Affichage const *dernier, int &debutTexteur, int &finTexteur) const
{
    // A display holding kept edits shows them: positions after them are
    // brought back to the sentence's own text.
    int const debutPhrase = debut - DecalageDiffere(premier);
    int const finPhrase = fin - DecalageDiffere(dernier);
    try {
        if (debut == fin) {
            debutTexteur = finTexteur = premier->ConvertisPositionVersTexteur(debutPhrase, false);
        } else {
            debutTexteur = premier->ConvertisPositionVersTexteur(debutPhrase, true);
            finTexteur = dernier->ConvertisPositionVersTexteur(finPhrase, false);
        }
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        return false;
    }
    return debutTexteur >= 0 && finTexteur >= debutTexteur;
}

bool CtrlCorrecteur::AccepteModificationFenetre(int debut, int fin, UniChaine const &tape)
{
    if (!documentModifiable || (occupay && !sansResynchronisation && !ecritureLotEnCours))
        return false;
    if (affichagesAffiches.EstVide())
        return true;
    UniChaine texte = tape;
    ElargisJonctionLignes(*this, debut, fin, texte, false);
    if (!TexteTapeAdmissible(texte))
        return false;
    if (modificationEnAttente) {
        // An edit apart from the pending one: the pending one is written
        // first, so that each stays where it was typed.
        int const g = debutEnAttente;
        int const h = g + static_cast<int>(texteEnAttente.Longueur());
        if (fin < g || h < debut) {
            ReporteModificationEnAttente();
            if (!documentModifiable || (occupay && !sansResynchronisation && !ecritureLotEnCours))
                return false;
            if (affichagesAffiches.EstVide())
                return true;
        }
    }
    UniChaine m;
    int md = 0, mf = 0;
    Curseur premier = premierAffichageEnAttente;
    Curseur dernier = dernierAffichageEnAttente;
    FusionneModificationEnAttente(debut, fin, texte, m, md, mf, premier, dernier, false, false, false);
    int64_t const n = static_cast<int64_t>(affichagesAffiches.Taille());
    if (premier.position < 1 || premier.position > n || dernier.position < 1 || dernier.position > n)
        return true;
    Affichage *q = affichagesAffiches[static_cast<uint64_t>(premier.position - 1)];
    Affichage *r = affichagesAffiches[static_cast<uint64_t>(dernier.position - 1)];
    if (q->DonneIndexZone() != r->DonneIndexZone())
        return false;
    bool const qOuvreParagraphe =
        q->rangAffiche == 0 || (q->DonneSeparateur() != nullptr && (q->DonneEtats() & Affichage::kAvecSeparateur) != 0);
    if (!m.EstVide() && EstSautDeLigne(m.Texte().front()) && md == q->DonneDebutDansTexte() && qOuvreParagraphe)
        return false;
    for (Affichage const *a = q; a != r;) {
        Affichage const *suivant =
            a->rangAffiche + 1 < n ? affichagesAffiches[static_cast<uint64_t>(a->rangAffiche + 1)] : nullptr;
        if (suivant == nullptr || suivant->rang != a->rang + 1)
            return false;
        a = suivant;
    }
    // The edit starts inside the first sentence's text, not among the line
    // breaks that open its block (they belong to no document), unless the
    // whole edit lies before that block.
    if (debut < q->DonneDebutDansTexte() && q->DonneDebutBloc() < fin)
        return false;
    if (r != q && debut < r->DonneDebutDansTexte() && r->DonneDebutBloc() < fin && r->DonneDebutDansTexte() >= fin)
        return false;
    // And it ends inside the texts: not past the end of the first sentence's
    // text (at it only for an insertion), nor past the last one's.
    int const finQ = q->DonneDebutDansTexte() + q->DonneLongueurTexte() + DecalageDiffere(q);
    int const finR = r->DonneDebutDansTexte() + r->DonneLongueurTexte() + DecalageDiffere(r);
    // Keys typed on a line of their own after a sentence (the empty line
    // the text ends with, or one between paragraphs) are inserted after that
    // sentence's line breaks: they start a text of their own there.
    bool const insertionApresSauts = md == mf && q == r && md > finQ && md <= finQ + q->DonneNbRCFinaux();
    // A sentence's final line breaks are the document's own when nothing
    // else stands between its text and the next sentence's (or the end of
    // its document): an edit may then reach into them, as when the whole
    // text is selected and typed over.
    auto const sautsDuDocument = [&](Affichage const *a, int finTexte) {
        int const zoneA = a->DonneIndexZone();
        if (zoneA < 0 || static_cast<std::size_t>(zoneA) >= zonesTexte.size() ||
            zonesTexte[static_cast<std::size_t>(zoneA)] == nullptr || a->rangAffiche < 0)
            return false;
        int debutSauts = 0, finSauts = 0;
        if (!ConvertisEnAttenteVersTexteur(finTexte, finTexte + a->DonneNbRCFinaux(), a, a, debutSauts, finSauts))
            return false;
        TexteZone const &texteDoc = zonesTexte[static_cast<std::size_t>(zoneA)]->DonneTexteInterne();
        std::u16string_view const v = texteDoc.Chaine().Prete();
        if (finSauts > static_cast<int>(v.size()))
            return false;
        for (int i = debutSauts; i < finSauts; ++i)
            if (!EstSautDeLigne(v[static_cast<std::size_t>(i)]))
                return false;
        Affichage const *suivant = static_cast<uint64_t>(a->rangAffiche) + 1 < affichagesAffiches.Taille()
                                       ? affichagesAffiches[static_cast<uint64_t>(a->rangAffiche) + 1]
                                       : nullptr;
        if (suivant == nullptr || suivant->DonneIndexZone() != zoneA)
            return finSauts == static_cast<int>(v.size());
        if (suivant->rang != a->rang + 1)
            return false;
        int debutSuivant = 0, inutile = 0;
        int const p = suivant->DonneDebutDansTexte();
        return ConvertisEnAttenteVersTexteur(p, p, suivant, suivant, debutSuivant, inutile) &&
               debutSuivant == finSauts;
    };
    // The ends of a pending edit were vetted with its first key: while they
    // stay, the shifted displays after it are not read again for them.
    bool const debutAdmis = modificationEnAttente && md == debutEnAttente;
    bool const finAdmise = modificationEnAttente && mf == finEnAttente;
    bool const debutHorsTexte = md > finQ || (md == finQ && mf != md);
    if (!insertionApresSauts && debutHorsTexte && !debutAdmis &&
        (md > finQ + q->DonneNbRCFinaux() || !sautsDuDocument(q, finQ)))
        return false;
    if (!insertionApresSauts && mf > finR && !finAdmise &&
        (mf > finR + r->DonneNbRCFinaux() || !sautsDuDocument(r, finR)))
        return false;
    // The window's text around the edit, as it would be: no run of more
    // than three blanks, no space after a line break, no more than two line
    // breaks in a row. A drawn separator bounds it: the line breaks around
    // a separator are the view's, not the text's, so a key at the very start
    // or end of a paragraph beside one is not refused for them.
    int const longueurFenetre = fenetre != nullptr ? fenetre->DonneLongueurTexte() : 0;
    int const finEdition = modificationEnAttente
                               ? std::max(fin, debutEnAttente + static_cast<int>(texteEnAttente.Longueur()))
                               : fin;
    auto const separateurVisible = [](Affichage const *a) {
        return a->DonneSeparateur() != nullptr && (a->DonneEtats() & Affichage::kAvecSeparateur) != 0;
    };
    int const borneGauche = separateurVisible(q) ? q->DonneDebutDansTexte() : 0;
    Affichage const *apresR =
        r->rangAffiche + 1 < n ? affichagesAffiches[static_cast<uint64_t>(r->rangAffiche + 1)] : nullptr;
    int const borneDroite =
        apresR != nullptr && separateurVisible(apresR) ? apresR->DonneDebutBloc() : longueurFenetre;
    int const gauche =
        std::clamp(std::max(borneGauche, std::min(debut, md) - kBlancsConsecutifsMax), 0, longueurFenetre);
    int const droite = std::clamp(std::min(borneDroite, finEdition + kBlancsConsecutifsMax), gauche, longueurFenetre);
    if (fenetre != nullptr && debut >= gauche && fin <= droite && fin >= debut) {
        std::u16string autour = fenetre->DonneTexte(gauche, droite).Texte();
        autour.replace(static_cast<std::size_t>(debut - gauche), static_cast<std::size_t>(fin - debut), texte.Texte());
        int blancs = 0;
        int sauts = 0;
        char16_t precedent = 0;
        for (char16_t c : autour) {
            bool const saut = EstSautDeLigne(c);
            bool const blanc = !saut && (c == u' ' || UniCaractere::EstEspace(c) || c == u'\t');
            blancs = blanc ? blancs + 1 : 0;
            sauts = saut ? sauts + 1 : 0;
            if (blancs > kBlancsConsecutifsMax || (blanc && c == u' ' && EstSautDeLigne(precedent)))
                return false;
            if (!texte.EstVide() && sauts > kSautsConsecutifsMax)
                return false;
            precedent = c;
        }
    }
    int const zone = q->DonneIndexZone();
    if (zone < 0 || static_cast<std::size_t>(zone) >= zonesTexte.size() ||
        zonesTexte[static_cast<std::size_t>(zone)] == nullptr)
        return false;
    int dd = 0, df = 0;
    if (!ConvertisEnAttenteVersTexteur(md, mf, q, r, dd, df))
        return false;
    ZoneDeTexte const &record = *zonesTexte[static_cast<std::size_t>(zone)];
    if (!record.VerifieIntervalleRemplacable(dd, df))
        return false;
    if (auto *agent = dynamic_cast<InterfaceAgentTexteur *>(texteur))
        if (!agent->AccepteRetoursDeLigne() && std::any_of(texte.Texte().begin(), texte.Texte().end(), EstSautDeLigne))
            return false;
    if (!modificationEnAttente && record.DonneZone() != nullptr) {
        // The host must still hold the text the corrector shows there (around
        // an insertion, the few characters beside it).
        int const longueurZone = static_cast<int>(record.DonneTexteInterne().Longueur());
        int const a = df > dd ? dd : std::max(dd - kContexteVerification, 0);
        int const b = df > dd ? df : std::min(df + kContexteVerification, longueurZone);
        if (b > a && !record.DonneZone()->TexteCorrespond(a, b, record.DonneSousTexte(a, b, true)))
            return false;
    }
    return true;
}

void CtrlCorrecteur::NoteModificationFenetre(int debut, int fin, UniChaine const &tape)
{
    if (!documentModifiable || (occupay && !sansResynchronisation && !ecritureLotEnCours))
        return;
    UniChaine texte = tape;
    ElargisJonctionLignes(*this, debut, fin, texte, true);
    SuisEditionPourHistorique(debut, fin, texte);
    FermeInfobulleSur(nullptr, -1);
    UniChaine fusion;
    int debutFusion = 0, finFusion = 0;
    FusionneModificationEnAttente(debut, fin, texte, fusion, debutFusion, finFusion, premierAffichageEnAttente,
                                  dernierAffichageEnAttente, true, true, true);
    texteEnAttente = fusion;
    debutEnAttente = debutFusion;
    finEnAttente = finFusion;
    modificationEnAttente = true;
    int const delta = static_cast<int>(texte.Longueur()) - (fin - debut);
    if (fenetre != nullptr) {
        StDrapeauSauve selection(selectionEnCours, true);
        fenetre->DecaleMarques(debut, delta);
    }
    uint64_t const n = affichagesAffiches.Taille();
    uint64_t const premierDecale = std::min(static_cast<uint64_t>(std::max<int64_t>(dernierAffichageEnAttente.position, 0)), n);
    DecaleAffichagesEnAttente(premierDecale, delta);
    // A sentence boundary inside the pending text: the engine must cut it.
    int const longueur = static_cast<int>(texteEnAttente.Longueur());
    if (contextePerso != nullptr && longueur > 0 &&
        libparlance::TrouveDebutPhrase(*contextePerso, longueur - 1, longueur, texteEnAttente.Texte().c_str()) > 0)
        ReporteModificationEnAttente();
}

void CtrlCorrecteur::DecaleAffichagesEnAttente(uint64_t premier, int delta)
{
    uint64_t const n = affichagesAffiches.Taille();
    if (premier >= n)
        return;
    // What was measured from the displays is stale, as after any move.
    Affichage::NoteChangementPositions();
    PlacementAChange();
    Affichage *const *affichages = affichagesAffiches.Donnees();
    int const p = static_cast<int>(premier);
    if (debutDecalageEnAttente == kSansDecalageEnAttente) {
        debutDecalageEnAttente = p;
        decalageEnAttente = delta;
        decalageEnAttenteSuivi = false;
        decalageEnAttenteNonSuivi = 0;
    } else if (p > debutDecalageEnAttente) {
        // The pending edit grew over the displays up to p (or a run's next
        // edit came after them): they keep the move they had so far and
        // leave the pending one.
        int const ancien = debutDecalageEnAttente;
        debutDecalageEnAttente = p;
        Affichage::DecalePlusieurs(affichages + ancien, affichages + p, decalageEnAttente, true,
                                   decalageEnAttenteSuivi, decalageEnAttenteNonSuivi);
        decalageEnAttente += delta;
    } else {
        // The displays between p and the pending move's first one take this
        // key's move alone.
        Affichage::DecalePlusieurs(affichages + p, affichages + debutDecalageEnAttente, delta, true);
        decalageEnAttente += delta;
    }
    if (decalageEnAttenteSuivi)
        decalageEnAttenteNonSuivi += delta;
    // The window moves the separators after the edit with its text (each
    // stands on a line break of its display's block, after the edit), so
    // they are placed again only when the move is made.
    Affichage::NoteChangementPositions();
}

void CtrlCorrecteur::AppliqueDecalageEnAttente()
{
    if (debutDecalageEnAttente == kSansDecalageEnAttente)
        return;
    uint64_t const premier = static_cast<uint64_t>(debutDecalageEnAttente);
    int const delta = decalageEnAttente;
    bool const suivi = decalageEnAttenteSuivi;
    int const nonSuivi = decalageEnAttenteNonSuivi;
    // Cleared first: the displays moved below no longer read it.
    debutDecalageEnAttente = kSansDecalageEnAttente;
    decalageEnAttente = 0;
    decalageEnAttenteSuivi = false;
    decalageEnAttenteNonSuivi = 0;
    uint64_t const n = affichagesAffiches.Taille();
    if (premier < n)
        Affichage::DecalePlusieurs(affichagesAffiches.Donnees() + premier, affichagesAffiches.Donnees() + n, delta,
                                   true, suivi, nonSuivi);
}

int CtrlCorrecteur::DecalageDiffere(Affichage const *affichage) const
{
    if (decalagesDifferes.empty())
        return 0;
    auto const it = decalagesDifferes.find(affichage);
    return it == decalagesDifferes.end() ? 0 : it->second;
}

bool CtrlCorrecteur::EcrisEcrituresDifferees()
{
    std::vector<EcritureDifferee> const ecritures = std::move(ecrituresDifferees);
    ecrituresDifferees.clear();
    decalagesDifferes.clear();
    finDerniereEcritureDifferee = 0;
    if (ecritures.empty())
        return true;
    // The last first: each range was found in the document as it was read
    // last, and an edit only moves the text after it. The records of the
    // zones written make the run's edits in one pass at the end.
    std::vector<ZoneDeTexte *> groupees;
    for (EcritureDifferee const &e : ecritures) {
        if (e.zone < 0 || static_cast<std::size_t>(e.zone) >= zonesTexte.size())
            continue;
        ZoneDeTexte *const z = zonesTexte[static_cast<std::size_t>(e.zone)].get();
        if (z != nullptr && std::find(groupees.begin(), groupees.end(), z) == groupees.end())
            groupees.push_back(z);
    }
    // Only the records still held are ended: a write may have replaced one.
    auto const termine = [this, &groupees] {
        for (std::unique_ptr<ZoneDeTexte> const &z : zonesTexte)
            if (z != nullptr && std::find(groupees.begin(), groupees.end(), z.get()) != groupees.end())
                z->TermineEcrituresGroupees();
        groupees.clear();
    };
    struct FinGroupe {
        decltype(termine) const &fin;
        ~FinGroupe() { fin(); }
    };
    for (ZoneDeTexte *z : groupees)
        z->DebuteEcrituresGroupees();
    FinGroupe const finGroupe{termine};
    bool toutesEcrites = true;
    for (auto e = ecritures.rbegin(); e != ecritures.rend(); ++e) {
        int code = 0;
        std::vector<DAlerteInfo> alertes;
        if (EcrisCorrectionDansTexteur(e->zone, e->debut, e->fin, e->texte, false, e->genre, &code, &alertes))
            continue;
        // One message for the run: the first edit lost is quoted.
        if (toutesEcrites)
            SignaleModificationNonEcrite(e->texte, alertes);
        toutesEcrites = false;
    }
    termine();
    return FinEcriture(toutesEcrites);
}

bool CtrlCorrecteur::FinEcriture(bool ecrite)
{
    if (!ecrite) {
        // Inside a batch the displays it holds must live on: the batch's end
        // reads the document again.
        if (ecritureLotEnCours) {
            derniereEcritureDecalee = true;
            ecritureLotRefusee = true;
        } else if (!sansResynchronisation) {
            ResynchroniseAffichages(4);
        }
        return false;
    }
    if (ecritureLotEnCours) {
        ecritureLotEcrite = true;
        relectureApresLot = true;
    } else if (!sansResynchronisation) {
        ResynchroniseAffichages(0x68);
        GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
    }
    return true;
}

bool CtrlCorrecteur::ReporteModificationEnAttente()
{
    OublieReprisesEpargnees();
    bool const refusee =
        fenetre == nullptr || !documentModifiable || (occupay && !sansResynchronisation && !ecritureLotEnCours);
    // The write-back and the reading again that follows place the displays
    // as they stand: the pending move is made on them first. An edit a run
    // keeps reads only the displays it lies in, which the move leaves: the
    // move stays pending (made below when the edit is not kept after all).
    bool const decalageGarde = !refusee && modificationEnAttente && ecrituresADifferer > 0;
    if (!decalageGarde)
        AppliqueDecalageEnAttente();
    if (refusee)
        return false;
    if (!modificationEnAttente) {
        // Outside the run that kept them, the kept edits go first.
        if (ecrituresADifferer == 0 && !ecrituresDifferees.empty())
            return EcrisEcrituresDifferees();
        return false;
    }
    FermeInfobulleSur(nullptr, -1);
    UniChaine const texte = texteEnAttente;
    int const debut = debutEnAttente;
    int const fin = finEnAttente;
    int zone = documentCourant;
    int debutTexteur = 0, finTexteur = 0;
    int genre = 0;
    bool positionsValides = true;
    int64_t const n = static_cast<int64_t>(affichagesAffiches.Taille());
    if (n > 0) {
        Affichage const *premier =
            affichagesAffiches[static_cast<uint64_t>(std::clamp<int64_t>(premierAffichageEnAttente.position, 1, n) - 1)];
        Affichage const *dernier =
            affichagesAffiches[static_cast<uint64_t>(std::clamp<int64_t>(dernierAffichageEnAttente.position, 1, n) - 1)];
        zone = premier->DonneIndexZone();
        positionsValides = ConvertisEnAttenteVersTexteur(debut, fin, premier, dernier, debutTexteur, finTexteur);
        if (debut == fin) {
            // Which side of an insertion the document's hidden text falls on:
            // the word the insertion continues.
            int const longueurFenetre = fenetre->DonneLongueurTexte();
            UniChaine const autour = fenetre->DonneTexte(std::max(debut - 1, 0), std::min(debut + 1, longueurFenetre));
            char16_t const avant = debut > 0 && !autour.EstVide() ? autour.Texte().front() : 0;
            char16_t const apres = debut < longueurFenetre && !autour.EstVide() ? autour.Texte().back() : 0;
            genre = debut == 0                       ? 1
                    : debut >= longueurFenetre       ? 2
                    : UniCaractere::EstLettre(avant) ? 2
                    : UniCaractere::EstLettre(apres) ? 1
                                                     : 0;
        }
    }
    texteEnAttente = UniChaine();
    modificationEnAttente = false;
    selectionLibre = true;
    OublieDetectionCourante();
    int position = 0, ancre = 0;
    fenetre->DonneSelection(position, ancre);
    debutIntervalle = std::min(position, ancre);
    finIntervalle = std::max(position, ancre);
    if (ecrituresADifferer > 0 || !ecrituresDifferees.empty()) {
        // Kept with the run's edits, when it follows them in the window and
        // its range is known; written with them otherwise.
        Affichage *dernier =
            n > 0 ? affichagesAffiches[static_cast<uint64_t>(
                        std::clamp<int64_t>(dernierAffichageEnAttente.position, 1, n) - 1)]
                  : nullptr;
        Affichage *premier =
            n > 0 ? affichagesAffiches[static_cast<uint64_t>(
                        std::clamp<int64_t>(premierAffichageEnAttente.position, 1, n) - 1)]
                  : nullptr;
        bool const enOrdre = debut >= finDerniereEcritureDifferee;
        if (!positionsValides || !enOrdre || dernier == nullptr) {
            AppliqueDecalageEnAttente();
            // Never written in a wrong place: the user learns the edit was
            // lost, the kept ones go, and the window shows the document.
            SignaleModificationNonEcrite(texte, {});
            if (!ecrituresDifferees.empty())
                EcrisEcrituresDifferees();
            else if (ecritureLotEnCours)
                ecritureLotRefusee = true;
            else if (!sansResynchronisation)
                ResynchroniseAffichages(4);
            return false;
        }
        int const delta = static_cast<int>(texte.Longueur()) - (fin - debut);
        ecrituresDifferees.push_back({zone, debutTexteur, finTexteur, texte, genre});
        if (delta != 0)
            decalagesDifferes[dernier] += delta;
        finDerniereEcritureDifferee = debut + static_cast<int>(texte.Longueur());
        // The later displays moved in the window when the edit was noted; the
        // conversions that follow take them where they now stand.
        if (decalageGarde) {
            // Through the pending move, made once when the run has no more
            // edits for now (or when something else needs the displays).
            decalageEnAttenteSuivi = debutDecalageEnAttente != kSansDecalageEnAttente;
            decalageEnAttenteNonSuivi = 0;
            if (premier != dernier)
                AppliqueDecalageEnAttente();
        } else {
            for (uint64_t i = static_cast<uint64_t>(dernier->rangAffiche) + 1; i < static_cast<uint64_t>(n); ++i)
                affichagesAffiches[i]->AligneDebutSynchro();
        }
        if (!estMultiDocument && reformulation != nullptr)
            reformulation->NoteModificationFenetre(debut, fin, texte);
        // A display's start is only right for the text after its last edit
        // when the edit stayed inside it: one across sentences is written at
        // once, with the ones before it.
        if (ecrituresADifferer > 0 && premier == dernier)
            return true;
        return EcrisEcrituresDifferees();
    }
    int code = 0;
    std::vector<DAlerteInfo> alertes;
    bool const ecrite = positionsValides && EcrisCorrectionDansTexteur(zone, debutTexteur, finTexteur, texte, false,
                                                                       genre, &code, &alertes);
    if (!ecrite) {
        // What the user typed did not reach the document: the window shows
        // the document again, and the user learns which text was lost.
        SignaleModificationNonEcrite(texte, alertes);
        return FinEcriture(false);
    }
    if (!estMultiDocument && reformulation != nullptr)
        reformulation->NoteModificationFenetre(debut, fin, texte);
    return FinEcriture(true);
}

void CtrlCorrecteur::SignaleModificationNonEcrite(UniChaine const &texte, std::vector<DAlerteInfo> const &raisons) const
{
    std::u16string citation = texte.Texte();
    if (citation.size() > kLongueurCitation) {
        std::size_t coupe = kLongueurCitation;
        // Never half a surrogate pair.
        if (coupe > 0 && citation[coupe - 1] >= 0xD800 && citation[coupe - 1] <= 0xDBFF)
            --coupe;
        citation = citation.substr(0, coupe) + u"…";
    }
    for (char16_t &c : citation)
        if (EstSautDeLigne(c))
            c = u' ';
    UniChaine explication;
    if (!raisons.empty())
        explication = UniChaine(raisons.front().DonneMessage().Texte() + u" ");
    explication =
        UniChaine(explication.Texte() +
                  UniChaine(TraduisTexteQuorvel("Le correcteur montre de nouveau le texte du document.")).Texte());
    DAlerteInfo const alerte(
        DAlerteInfo::kErreur,
        FormateTexteQuorvel("Votre modification «\u00a0{1}\u00a0» n’a pas pu être écrite dans le document.",
                            UniChaine(std::u16string_view(citation))),
        explication, titre);
    MontreAlerte(alerte);
}

void CtrlCorrecteur::SelectionFenetreAChange()
{
    ReporteModificationEnAttente();
    if (!premiereSelectionRecue) {
        premiereSelectionRecue = true;
        return;
    }
    if (occupay || EtatApplication::EnTrainDeQuitter())
        return;
    ActualiseLienTexteur();
    if (!estMultiDocument && reformulation != nullptr && fenetre != nullptr) {
        int position = 0, ancre = 0;
        fenetre->DonneSelection(position, ancre);
        reformulation->SuitSelectionFenetre(std::min(position, ancre), std::max(position, ancre));
    }
}

void CtrlCorrecteur::MinuterieTexteEcoulee() { ReporteModificationEnAttente(); }

// ---- A run of edits undone as one step ----

namespace {

// One change of a text: at debut, the text `present` is there now, and a
// run puts `autre` in its place.
struct Changement {
    int zone = 0;
    int debut = 0;
    std::u16string present;
    std::u16string autre;

    bool EstDans(std::u16string_view texte) const
    {
        return debut >= 0 && static_cast<std::size_t>(debut) + present.size() <= texte.size() &&
               texte.substr(static_cast<std::size_t>(debut), present.size()) == present;
    }
};

// The change from avant to apres, as one range: their common start and end
// are left out, never cutting a surrogate pair. Nothing when they are equal.
std::optional<Changement> Difference(int zone, std::u16string const &avant, std::u16string const &apres)
{
    if (avant == apres)
        return std::nullopt;
    std::size_t debut = 0;
    while (debut < avant.size() && debut < apres.size() && avant[debut] == apres[debut])
        ++debut;
    std::size_t fin = 0;
    while (fin < avant.size() - debut && fin < apres.size() - debut &&
           avant[avant.size() - 1 - fin] == apres[apres.size() - 1 - fin])
        ++fin;
    if (debut > 0 && avant[debut - 1] >= 0xD800 && avant[debut - 1] <= 0xDBFF)
        --debut;
    if (fin > 0 && avant[avant.size() - fin] >= 0xDC00 && avant[avant.size() - fin] <= 0xDFFF)
        --fin;
    return Changement{zone, static_cast<int>(debut), apres.substr(debut, apres.size() - fin - debut),
                      avant.substr(debut, avant.size() - fin - debut)};
}

// Each run replaces, in each zone of the document, the text the step left
// there by the other one, and swaps them, so that undo and redo are the same
// call. The document's ranges are its internal ones, its line breaks and
// hidden text kept. The window then takes its own change, as it showed the
// text before and after the run, so that the corrector finds the text it
// expects when it shows the document again (and keeps the history).
class OperationTextesZones final : public OperationUndo {
public:
    OperationTextesZones(CtrlCorrecteur *c, std::vector<Changement> ch, std::optional<Changement> f)
        : ctrl(c), changements(std::move(ch)), fenetre(std::move(f))
    {
    }

    bool Execute() override
    {
        if (ctrl == nullptr || !ctrl->documentModifiable || ctrl->fenetre == nullptr)
            return false;
        // Nothing is written unless the document and the window still hold
        // what the last run left there: a text changed since would be
        // written over.
        for (Changement const &c : changements) {
            ZoneDeTexte const *record = Record(c.zone);
            if (record == nullptr || !c.EstDans(UniChaine(record->DonneTexteInterne().Chaine()).Texte()))
                return false;
        }
        if (fenetre && !fenetre->EstDans(ctrl->fenetre->DonneToutLeTexte().Texte()))
            return false;
        bool toutesEcrites = true;
        for (Changement &c : changements) {
            int const fin = c.debut + static_cast<int>(c.present.size());
            if (!ctrl->EcrisCorrectionDansTexteur(c.zone, c.debut, fin, UniChaine(std::u16string_view(c.autre)), false,
                                                  0, nullptr, nullptr)) {
                toutesEcrites = false;
                break;
            }
            std::swap(c.present, c.autre);
        }
        if (toutesEcrites && fenetre) {
            int const fin = fenetre->debut + static_cast<int>(fenetre->present.size());
            ctrl->RemplaceDansFenetre(fenetre->debut, fin, UniChaine(std::u16string_view(fenetre->autre)), false,
                                      false);
            std::swap(fenetre->present, fenetre->autre);
        }
        // Every sentence is shown again, those the step left as they were
        // too: the window's change is one range over all of them, so the
        // places the corrector keeps for sentences inside it are stale, and
        // a sentence kept at its old place would be shown over its
        // neighbours' text.
        ctrl->ResynchroniseAffichages(toutesEcrites ? 0x68 | 4 : 4);
        if (toutesEcrites)
            GestionnaireDeCorrecteurs::Instance()->ChoisisCorrecteurCourant();
        return toutesEcrites;
    }

    bool EstDansGroupe() const override { return false; }
    UniChaine DonneLibelle() const override { return {}; }

private:
    ZoneDeTexte const *Record(int zone) const
    {
        if (zone < 0 || static_cast<std::size_t>(zone) >= ctrl->zonesTexte.size())
            return nullptr;
        return ctrl->zonesTexte[static_cast<std::size_t>(zone)].get();
    }

    CtrlCorrecteur *ctrl = nullptr;
    std::vector<Changement> changements;
    std::optional<Changement> fenetre;
};

} // namespace

CtrlCorrecteur::TextesZones CtrlCorrecteur::DonneTextesZones() const
{
    TextesZones textes;
    // A folder's other documents are not in the window: no run touches them.
    for (std::size_t i = 0; i < zonesTexte.size(); ++i) {
        if (zonesTexte[i] == nullptr || (estMultiDocument && static_cast<int>(i) != documentCourant))
            continue;
        textes.emplace_back(static_cast<int>(i), UniChaine(zonesTexte[i]->DonneTexteInterne().Chaine()).Texte());
    }
    return textes;
}

std::unique_ptr<OperationUndo> CtrlCorrecteur::CreeOperationTextesZones(TextesZones const &avant,
                                                                        std::u16string const &fenetreAvant)
{
    TextesZones const apres = DonneTextesZones();
    if (apres.size() != avant.size() || fenetre == nullptr)
        return nullptr;
    std::vector<Changement> changements;
    for (std::size_t i = 0; i < avant.size(); ++i) {
        if (avant[i].first != apres[i].first)
            return nullptr;
        if (std::optional<Changement> c = Difference(avant[i].first, avant[i].second, apres[i].second))
            changements.push_back(std::move(*c));
    }
    if (changements.empty())
        return nullptr;
    return std::make_unique<OperationTextesZones>(this, std::move(changements),
                                                  Difference(0, fenetreAvant, fenetre->DonneToutLeTexte().Texte()));
}
