// The texts a sentence display gives the correction bubble and the
// detections list about a token: the error entries behind a row or an
// underline, the bubble's items (one proposal per analysis of an ambiguous
// token, the spelling as written or corrected, an explanation), the proposal
// lines under a word detection, and the tests that decide which commands the
// bubble offers. Also ignoring by group and selecting a token in the
// document.

#include <algorithm>
#include <vector>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libparlance/results/Correction.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

UniChaine VersUniChaine(nbk::ChaineN const &c) { return UniChaine(std::u16string_view(c.Prete())); }

// The item's text goes into the bubble's page: the characters that would
// open or close a tag are escaped, so a proposal cannot change the markup.
UniChaine PourPage(UniChaine texte) { return texte.EncodeCaracteresReservesHTML(); }

// "<tag>text</tag>", or "<tag>(*text)</tag>" for a correction to undo.
UniChaine Balise(char16_t const *balise, UniChaine const &texte, bool entreParentheses)
{
    // The name goes in unescaped, since the tag names passed here are literals of this file. The
    // text goes through PourPage, and the parentheses and star of a correction to undo are added
    // around it afterwards. An empty text still yields the two tags, so the result is never empty.
    UniChaine const nom(balise);
    UniChaine s = UniChaine(u"<") + nom + UniChaine(u">");
    if (entreParentheses)
        s += UniChaine(u"(*") + PourPage(texte) + UniChaine(u")");
    else
        s += PourPage(texte);
    return s + UniChaine(u"</") + nom + UniChaine(u">");
}

// "<tag>text</tag>" followed by the explanation, already markup of the page.
UniChaine BaliseSuivie(char16_t const *balise, UniChaine const &texte, UniChaine const &suite)
{
    // The explanation is appended after the closing tag without escaping; running it through
    // PourPage as well would show its own markup as plain characters.
    return Balise(balise, texte, false) + suite;
}

// Line breaks become spaces; a narrow no-break space becomes a thin space,
// which the bubble's font draws.
UniChaine PourItem(UniChaine texte, bool espacesFines)
{
    // The replacement is one character for one, so a carriage return followed by a line feed
    // becomes two spaces and the number of characters does not change.
    texte.Remplace(u'\r', u' ').Remplace(u'\n', u' ');
    if (espacesFines)
        texte.Remplace(u'\u202F', u'\u2009');
    return texte;
}

// Each spelling comparison in this file passes this same flag, so "is it a change?" is answered by
// one rule in the bubble and in the detections list.
constexpr auto kComparaison = static_cast<UniChaine::Malgray>(16);

} // namespace

// ---- Entries ----

void Affichage::DonneErreursJeton(int jeton, std::vector<ErrInfo *> &entrees, ElementLDD const *element) const
{
    // Entries are appended to whatever the caller already holds, and the vector is left as it was
    // when the sentence is not analysed or the token is out of range. An empty result is therefore
    // how callers learn there is nothing to explain.
    if (!EstAnalysee() || jeton < 0 || jeton >= nbJetons)
        return;
    AffichageJeton const *record = DonneAffichageJeton(jeton);
    // With an element, only what its representative stands for is collected: the entry of its
    // context if it has one, otherwise the entries its word detection has on this token. It never
    // falls back to the lists of the whole token, which would mix in errors belonging to other
    // rows.
    if (element != nullptr) {
        ElementLDD const *representant = element->DonneRepresentant();
        if (representant == nullptr)
            return;
        if (DetectPrisme const *contexte = representant->DonneContexte())
            if (ErrInfo const *e = contexte->DonneErrInfo()) {
                entrees.push_back(const_cast<ErrInfo *>(e));
                return;
            }
        // A representative that is not a word detection adds nothing. RemplisInfobulle relies on
        // that empty list to try the text of the occurrence's filter instead.
        if (auto const *mot = dynamic_cast<DetectionMot const *>(representant); mot != nullptr && record != nullptr)
            record->DonneErreursPour(entrees, mot, nullptr, -1);
        return;
    }
    // Without an element the entries of the three modes, language, typography and style, are
    // gathered together, with -1 passed where other callers give an analysis index.
    if (record != nullptr)
        record->DonneListesErreurs(AffichageJeton::kModeLangue | AffichageJeton::kModeTypo | AffichageJeton::kModeStyle,
                                   entrees, -1);
}

bool Affichage::EstOccurrenceDePrisme(ElementLDD const *element) const
{
    // A missing element, representative, detection filter or current filter each makes the answer
    // false. Otherwise the current filter decides: it must be a style filter or the one returned
    // by FiltreVigimel.
    ElementLDD const *representant = element != nullptr ? element->DonneRepresentant() : nullptr;
    Filtre const *courant = ctrlCorrecteur != nullptr ? ctrlCorrecteur->prismeCourant : nullptr;
    return representant != nullptr && representant->DonneFiltreDetection() != nullptr && courant != nullptr &&
           (courant->EstFiltreDeStyle() || courant == Prisme::FiltreVigimel());
}

// ---- Texts ----

UniChaine Affichage::DonneExplication(int jeton, std::vector<ErrInfo *> const &entrees, Filtre const *filtre,
                                      int &genre, DetectPrisme *detection) const
{
    // The kind is set before the first return, so the caller's variable holds a valid value even
    // when the returned text is empty.
    genre = ItemInfobulle::kExplication;
    if (!EstAnalysee() || jeton < 0 || jeton >= nbJetons || entrees.empty())
        return {};
    IdPrisme const prisme = filtre != nullptr ? filtre->DonneId() : IdPrisme();
    // A spelling-variant entry proposes the variant the word is harmonised
    // to, then explains; a variant the engine cannot spell is explained as
    // any other entry.
    if (entrees.size() == 1 && entrees.front() != nullptr && entrees.front() == resAnalyse->DonneErreurVariantes(jeton))
        for (OccVariante const *occurrence : occurrencesVariantes) {
            // The occurrence is matched by its first token only, so a later token of a longer
            // occurrence gets the ordinary explanation below.
            if (occurrence == nullptr || occurrence->DonnePremierJeton() != jeton)
                continue;
            UniChaine const graphie = DonneGraphieOccurrence(occurrence);
            // Leaving the loop, rather than returning, lets the entry reach the general
            // explanation below, so the bubble still has something to say.
            if (graphie.EstVide())
                break;
            genre = ItemInfobulle::kAvecSuggestion;
            return BaliseSuivie(u"proposition", graphie,
                                VersUniChaine(entrees.front()->DonneApostillePourAffichage(prisme)));
        }
    ErrInfo *choisie = nullptr;
    UniChaine const texte = VersUniChaine(resAnalyse->DonneExplicationBreve(jeton, entrees, prisme, choisie, detection));
    // The engine reports through choisie which entry it explained. The kind changes only if that
    // entry carries a suggestion that is not empty; with no entry chosen it stays a plain
    // explanation.
    if (choisie != nullptr && choisie->ASuggestionNonVide())
        genre = ItemInfobulle::kAvecSuggestion;
    return texte;
}

UniChaine Affichage::DonneGraphieProposeePourItem(int mode, int jeton, int analyse, bool aRetablir, bool option,
                                                  bool avecSuivant) const
{
    if (!EstAnalysee() || jeton < 0 || jeton >= nbJetons)
        return {};
    // The entries are narrowed to the given modes and analysis. Without a display record the list
    // stays empty and the engine is still asked for the spelling.
    std::vector<ErrInfo *> entrees;
    if (AffichageJeton const *r = DonneAffichageJeton(jeton))
        r->DonneListesErreurs(mode, entrees, analyse);
    // The engine fills these two flags, but they are not passed on: DonnePropositionsDetection
    // works out for itself, from the entries, whether a neighbouring item is taken in.
    bool precedents = false, suivants = false;
    // A correction to undo is shown as the text was before it: the pending
    // corrections are left out.
    return resAnalyse->DonneGraphieProposeePourItem(jeton, analyse, mode, entrees, aRetablir, option, avecSuivant,
                                                    false, precedents, suivants);
}

UniChaine Affichage::DonneTexteItem(int item) const
{
    // Both bounds start at the item itself before DonneEtendueItem adjusts them. An item covering
    // tokens 4 to 6 gives the text of all three, and a range that comes back reversed gives an
    // empty text.
    int premier = item, dernier = item;
    DonneEtendueItem(item, premier, dernier);
    if (dernier < premier)
        return {};
    return DonneTexteJetons(premier, dernier);
}

// ---- The bubble's items ----

void Affichage::RemplisExplicationItem(AffichageJeton const *record, ItemInfobulle *items, int index, int analyse,
                                       int mode, ElementLDD const *element, Souligne const *souligne) const
{
    // On a bad index or a missing record the item is left untouched. The index is checked against
    // kMaxItems, so the caller's array must have that many entries.
    if (record == nullptr || items == nullptr || index < 0 || index >= ItemInfobulle::kMaxItems || !EstAnalysee())
        return;
    Filtre const *courant = ctrlCorrecteur != nullptr ? ctrlCorrecteur->prismeCourant : nullptr;
    // G is set only when the current filter is a grouping one; it then changes the order of the
    // entries, not which ones are kept.
    Filtre const *G = courant != nullptr && courant->EstRegroupement() ? courant : nullptr;
    Filtre const *P = element != nullptr ? element->DonneFiltre() : nullptr;
    IdPrisme const idP = P != nullptr ? P->DonneId() : IdPrisme();
    auto const *detection = dynamic_cast<Detection const *>(element);
    std::vector<ErrInfo *> E;
    record->DonneErreursPour(E, detection, souligne, analyse);

    // An underline explains each thing once: an entry that explains the same
    // as the last one kept is left out.
    std::vector<ErrInfo *> retenues;
    // The last distinct entry is remembered before garde is asked, so both passes of a grouping
    // filter drop the same repeats. If e1 is outside the group and e2, with the same explanation,
    // is inside, the first pass keeps neither and the second keeps e1 alone. Without an underline
    // nothing is dropped as a repeat.
    auto marche = [&](auto &&garde) {
        ErrInfo const *derniere = nullptr;
        for (ErrInfo *e : E) {
            if (e == nullptr)
                continue;
            bool const gardee = souligne == nullptr || derniere == nullptr || !e->MemeApostille(*derniere, idP);
            if (!gardee)
                continue;
            derniere = e;
            if (garde(e))
                retenues.push_back(e);
        }
    };
    // Two passes over the same list put the entries under the current group first and the others
    // after, each part in its original order. Entries a (outside), b (inside), c (outside) come
    // out as b, a, c.
    if (G != nullptr) {
        auto sousG = [&](ErrInfo const *e) {
            Filtre const *f = DonneFiltreRegroupement(mode, *record, e, detection);
            return f != nullptr && f->DescendantDeOuEgal(G);
        };
        marche(sousG);
        marche([&](ErrInfo const *e) { return !sousG(e); });
    } else {
        marche([](ErrInfo const *) { return true; });
    }

    ItemInfobulle &item = items[index];
    int const jeton = record->DonneNoJeton();
    // An element gets the list form of the explanation, under its own filter. Without one, as for
    // an underline, the short explanation is used and may turn the item into one with a
    // suggestion.
    if (element != nullptr) {
        item.texte = VersUniChaine(resAnalyse->DonneExplicationPourListe(jeton, retenues, idP));
        item.genre = ItemInfobulle::kExplication;
    } else {
        int genre = ItemInfobulle::kExplication;
        item.texte = DonneExplication(jeton, retenues, nullptr, genre, nullptr);
        item.genre = genre;
    }
}

void Affichage::DonnePropositionsSouligne(Souligne const &souligne, int jeton, int &nb, ItemInfobulle *items) const
{
    // The count is cleared before any return, so a caller that finds zero knows the items hold
    // nothing to show.
    nb = 0;
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    if (record == nullptr || items == nullptr)
        return;
    if (souligne.DonneCodeEtat() == 1) {
        // A shown sentence break: its short explanation, or in a rephrasing
        // bubble the note that the sentence was rewritten.
        items[0] = ItemInfobulle();
        Tooltip const *bulle = ctrlCorrecteur != nullptr ? ctrlCorrecteur->infobulle : nullptr;
        // The rewritten note needs both a bubble already in the rephrasing state and a controller
        // that offers rephrasing for this underline; otherwise the break is explained as usual.
        if (bulle != nullptr && bulle->DonneEtat() == Tooltip::kReformulation &&
            ctrlCorrecteur->InfobulleOffreReformulation(nullptr, &souligne)) {
            items[0].texte = Balise(u"Reformulation", DonneMessage("Rupture réécrite"), false);
            items[0].genre = ItemInfobulle::kReformulation;
        } else {
            items[0].texte = VersUniChaine(resAnalyse->DonneExplicationBreveRupture(jeton));
            items[0].genre = ItemInfobulle::kExplication;
        }
        nb = 1;
        return;
    }
    int const genre = record->DonneModesSouligne(souligne);
    bool const langue = (genre & AffichageJeton::kModeLangue) != 0;
    int const analyses = std::max(1, record->DonneNbAnalyses());
    // Only a language underline gets one item per analysis, up to the size of the array. With
    // three analyses it gets three items, while a typography or style underline on the same token
    // gets one.
    nb = std::min(langue ? analyses : 1, static_cast<int>(ItemInfobulle::kMaxItems));
    std::vector<ErrInfo *> toutes;
    record->DonneListesErreurs(genre, toutes, -1);
    // An ambiguous token under a language underline offers its analyses even when no entry was
    // found, because choosing between them is useful in itself.
    bool const proposer = (langue && analyses > 1) || !toutes.empty();
    UniChaine const texte = DonneTexteItem(jeton);
    UniChaine const ecrite = resAnalyse->DonneGraphieOrig(jeton, false, false);
    for (int i = 0; i < nb; ++i) {
        ItemInfobulle &item = items[i];
        item = ItemInfobulle();
        if (proposer) {
            // An item is marked as current only when there are several to choose from.
            if (nb > 1)
                item.courant = i == record->DonneNoAnalyseCourante();
            // For language, the item to undo is the one whose analysis was corrected. For the
            // other modes there is a single item, so the underline's own treatment tells.
            bool const aRetablir = langue ? i == record->DonneNoAnalyseCorrigee()
                                          : souligne.DonneTraitement() == ElementLDD::kCorrigee;
            UniChaine const proposition = DonneGraphieProposeePourItem(genre, jeton, i, aRetablir, false, false);
            // With several items each analysis must appear, even one whose spelling is unchanged,
            // since item i stands for analysis i. A single item is worth showing only if it would
            // change the displayed text. The raw proposal is compared, not the one from PourItem,
            // whose replaced spaces would make equal texts differ.
            if (nb > 1 || (!proposition.EstVide() && !proposition.Egal(texte, kComparaison))) {
                UniChaine const montree = PourItem(proposition, true);
                if (aRetablir) {
                    item.texte = Balise(u"retablir", montree, true);
                    item.genre = ItemInfobulle::kCorrectionARetablir;
                } else if (!proposition.Egal(ecrite, kComparaison)) {
                    // The proposal is compared here with the original text, not the displayed one.
                    // If "a" was written and two analyses propose "a" and "à", the first item is
                    // tagged orig and the second corr.
                    item.texte = Balise(u"corr", montree, false);
                    item.genre = ItemInfobulle::kGraphieCorrigee;
                } else {
                    item.texte = Balise(u"orig", montree, false);
                    item.genre = ItemInfobulle::kGraphieEcrite;
                }
                item.tresDifferente = resAnalyse->GraphieTresDifferenteListeDetec(jeton, i, genre);
            }
        }
        // Only a single item can still be empty here: several items imply an ambiguous language
        // token, and Balise then always gives a text. The explanation takes the place of a
        // proposal that would change nothing.
        if (item.texte.EstVide())
            RemplisExplicationItem(record, items, i, i, genre, nullptr, &souligne);
    }
}

bool Affichage::RemplisInfobulle(Tooltip *bulle, int jeton, Souligne *souligne, ElementLDD *element)
{
    if (bulle == nullptr || !EstAnalysee() || jeton < 0 || jeton >= nbJetons)
        return false;
    ItemInfobulle items[ItemInfobulle::kMaxItems];
    int nb = 0;
    // With rephrasing on offer the bubble counts no detections: its buttons
    // are the rephrasing's.
    bool const offrirReformulation =
        ctrlCorrecteur != nullptr && ctrlCorrecteur->InfobulleOffreReformulation(element, souligne);
    // An underline takes precedence over an element when both are given; the element then only
    // counts in the rephrasing test and in the number of detections.
    if (souligne != nullptr) {
        DonnePropositionsSouligne(*souligne, jeton, nb, items);
    } else {
        std::vector<ErrInfo *> entrees;
        DonneErreursJeton(jeton, entrees, element);
        // No entry does not mean no bubble: an occurrence found by a filter can be shown without
        // any error, provided the view allows its commands or the bubble is in the rephrasing
        // state.
        if (entrees.empty()) {
            bool const occurrence =
                element != nullptr && element->DonneRepresentant() != nullptr &&
                element->DonneRepresentant()->DonneFiltreDetection() != nullptr && ctrlCorrecteur != nullptr &&
                (ctrlCorrecteur->PermetCommandesVue(element) || bulle->DonneEtat() == Tooltip::kReformulation);
            if (!occurrence)
                return false;
            // The occurrence's own filter says what it is.
            Filtre const *propre = element->DonneRepresentant()->DonneFiltreDetection();
            // Without a personal context the text stays empty, nb becomes 0 and the bubble is
            // refused further down.
            if (ctrlCorrecteur->contextePerso != nullptr)
                items[0].texte = propre->DonneChainePourOccurrence(*ctrlCorrecteur->contextePerso, DonneLangueSegment(jeton));
            items[0].genre = ItemInfobulle::kExplication;
            nb = items[0].texte.EstVide() ? 0 : 1;
        } else {
            int genre = ItemInfobulle::kExplication;
            ElementLDD const *representant = element != nullptr ? element->DonneRepresentant() : nullptr;
            UniChaine const texte =
                DonneExplication(jeton, entrees, element != nullptr ? element->DonneFiltre() : nullptr, genre,
                                 representant != nullptr ? representant->DonneContexte() : nullptr);
            if (!texte.EstVide()) {
                items[0].texte = texte;
                items[0].genre = genre;
                nb = 1;
            }
        }
    }
    // For a detection the number is the count of texts in its group, or 0 outside a group. Without
    // one, the token's detections that have a parent are counted.
    int nombre = 0;
    if (offrirReformulation) {
        nombre = 0;
    } else if (auto const *detection = dynamic_cast<Detection const *>(element)) {
        if (DetectionMultiple const *groupe = detection->DonneGroupe())
            nombre = groupe->DonneNbTextes();
    } else if (AffichageJeton const *record = DonneAffichageJeton(jeton)) {
        nombre = static_cast<int>(
            std::count_if(record->DonneDetections().begin(), record->DonneDetections().end(),
                          [](Detection const *d) { return d->DonneParent() != nullptr; }));
    }
    // The refusal comes before PrepareBoutons, so a bubble with nothing to show is not given
    // buttons.
    if (nb == 0)
        return false;
    // Each item offers what the controller allows for it (asked by the item's
    // index, which is the analysis it proposes).
    if (ctrlCorrecteur != nullptr)
        for (int i = 0; i < nb; ++i) {
            // The commands are combined as bits of one mask: commands of values 1 and 4 give 5.
            // The mask is rebuilt for each item, so nothing carries over from the previous one.
            uint64_t commandes = 0;
            for (eCommandesCorrecteur c : ctrlCorrecteur->DonneCommandesInfobulle(i))
                commandes |= static_cast<uint64_t>(c);
            items[i].commandes = commandes;
        }
    bulle->PrepareBoutons(nb, items, nombre);
    return true;
}

// ---- Command tests ----

bool Affichage::AExplication(int jeton, ElementLDD const *element) const
{
    if (!EstAnalysee())
        return false;
    // An occurrence of the current filter can be explained even without an error entry, so this is
    // tested before the entries are collected. Any other element needs a style filter and at least
    // one entry.
    if (EstOccurrenceDePrisme(element))
        return true;
    Filtre const *courant = ctrlCorrecteur != nullptr ? ctrlCorrecteur->prismeCourant : nullptr;
    if (courant == nullptr || !courant->EstFiltreDeStyle())
        return false;
    std::vector<ErrInfo *> entrees;
    DonneErreursJeton(jeton, entrees, element);
    return !entrees.empty();
}

bool Affichage::APropositionsLexicales(int jeton, ElementLDD const *element, Souligne const *souligne,
                                       int analyse) const
{
    AffichageJeton const *record = EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    if (record == nullptr)
        return false;
    std::vector<ErrInfo *> entrees;
    // An element that is not a Detection becomes null in the cast, and the search then rests on
    // the underline and the analysis alone.
    record->DonneErreursPour(entrees, dynamic_cast<Detection const *>(element), souligne, analyse);
    return std::any_of(entrees.begin(), entrees.end(), [](ErrInfo const *e) { return e->OffreMotsProches(); });
}

// ---- The proposal lines of a word detection ----

void Affichage::DonnePropositionsDetection(int jeton, Detection const &detection,
                                           std::vector<PropositionDetection> &propositions, UniChaine &texteEcrit) const
{
    AffichageJeton const *record = AAnalyse() && EstAnalysee() ? DonneAffichageJeton(jeton) : nullptr;
    if (record == nullptr)
        return;
    // The written text is given before the returns that follow, so the caller has it even when no
    // proposal line is added.
    texteEcrit = DonneTexteItem(jeton);
    if (detection.EstFiltreAlertes() || detection.EstFiltreMotsInconnus())
        return;
    Filtre const *filtre = detection.DonneFiltreDetection();
    int const modes = filtre != nullptr ? filtre->ModeCorr() : 0;
    if (modes == 0)
        return;
    bool const langue = (modes & AffichageJeton::kModeLangue) != 0;
    int const n = std::max(1, langue ? record->DonneNbAnalyses() : 1);
    std::vector<ErrInfo *> toutes;
    for (int i = 0; i < n; ++i)
        record->DonneErreursPour(toutes, &detection, nullptr, langue ? i : -1);
    // An ambiguous token under a language filter continues without entries, since its analyses are
    // themselves the proposals.
    if (!(langue && n > 1) && toutes.empty())
        return;

    // The modules say when a proposal takes in the next item (an entry whose
    // context is on the right) or the previous one (a correction of the
    // spaces before the token).
    bool avecSuivant = false, avecPrecedent = false;
    for (ErrInfo const *e : toutes) {
        avecSuivant = avecSuivant || e->EstContexteSuivant();
        if (Correction const *c = e->DonneCorrection())
            avecPrecedent = avecPrecedent || c->CorrigeEspacesPrec();
    }
    // The written text and each proposal must cover the same stretch. If the item is token 5, the
    // previous item is 4 and the next covers 6 to 7, both taken in, then debut is 4 and fin is 7.
    // A neighbour that does not exist has its flag cleared, so neither side includes it.
    int premier = jeton, dernier = jeton;
    DonneEtendueItem(jeton, premier, dernier);
    int precedent = premier;
    if (avecPrecedent && !DonneItemPrecedent(precedent))
        avecPrecedent = false;
    int suivant = premier;
    if (avecSuivant && !DonneItemSuivant(suivant, false))
        avecSuivant = false;
    int debut = avecPrecedent ? precedent : premier;
    int fin = dernier;
    int finSuivant = suivant, premierSuivant = suivant;
    if (avecSuivant) {
        DonneEtendueItem(suivant, premierSuivant, finSuivant);
        fin = finSuivant;
    }
    // The item's text is replaced by the original text of the whole stretch, which is what the
    // proposals below are compared with and shown against.
    if (PhraseImpl *impl = Impl())
        texteEcrit = VersUniChaine(impl->DonneGraphieOrigDeA(debut, fin, false, false));

    // A lone proposal must be a real change from the original token. With several analyses this
    // test is skipped, because the unchanged spelling is one of the choices.
    if (n == 1) {
        UniChaine const corrigee = DonneGraphieProposee(modes, jeton);
        if (filtre == Prisme::FiltreTypoEspaces() || record->DonneNoAnalyseCorrigee() == -2 || corrigee.EstVide() ||
            corrigee.Egal(resAnalyse->DonneGraphieOrig(jeton, false, false), kComparaison))
            return;
    }
    // A next item of zero original length counts as absent: the engine is then not told of it and
    // nothing is appended.
    int const lgSuivant = avecSuivant ? DonneLgOrig(premierSuivant, finSuivant) : 0;
    for (int i = 0; i < n; ++i) {
        UniChaine texte = DonneGraphieProposeePourItem(modes, jeton, langue ? i : record->DonneNoAnalyseCourante(),
                                                       false, false, lgSuivant != 0);
        // The neighbours are added in their original spelling, so the line reads as the stretch
        // would after correcting this token only.
        if (avecPrecedent && DonneLgOrig(precedent, precedent) != 0)
            texte = resAnalyse->DonneGraphieOrig(precedent, false, true) + texte;
        if (avecSuivant && lgSuivant != 0)
            texte += resAnalyse->DonneGraphieOrigDeA(premierSuivant, finSuivant, false, false);
        texte = PourItem(texte, false);
        // The neighbours may have changed the outcome, so a lone line is compared again, now over
        // the whole stretch, and dropped if it equals the written text.
        if (n == 1 && texte.Egal(texteEcrit, kComparaison))
            return;
        PropositionDetection p;
        p.texte = texte;
        p.genre = ItemInfobulle::kGraphieCorrigee;
        p.choisie = n > 1 && i == record->DonneNoAnalyseCourante();
        p.tresDifferente = resAnalyse->GraphieTresDifferenteListeDetec(jeton, i, modes);
        propositions.push_back(p);
    }
}

// ---- Ignoring by group; selecting in the document ----

void Affichage::IgnoreDetectionsSelonGroupes()
{
    if (!EstAnalysee())
        return;
    bool change = false;
    for (std::unique_ptr<AffichageJeton> const &record : jetons) {
        int const jeton = record->DonneNoJeton();
        // Groups are ignored only from the first token of a run, or token 0. IgnoreSelonGroupes
        // stands on the left of the "or" so that it runs for each such record; the other way
        // round, it would be skipped after the first change.
        if (jeton == 0 || resAnalyse->EstPremierJeton(jeton))
            change = record->IgnoreSelonGroupes() || change;
    }
    // The underlines are refreshed once, after the loop, and only if some record changed.
    if (change)
        RafraichisSoulignes();
}

void Affichage::SelectionneJetonDansDocument(InterfaceTexteur *agent, int jeton) const
{
    PhraseImpl *impl = Impl();
    // The larger of the two token counts is the bound and EstAnalysee is not asked, so a sentence
    // without an analysis can still be selected from.
    if (agent == nullptr || impl == nullptr || jeton < 0 || jeton >= std::max(nbJetons, impl->NbJetons()))
        return;
    auto *quorvel = dynamic_cast<InterfaceQuorvelAgentTexteur *>(agent);
    if (quorvel == nullptr)
        return;
    // The whole item is selected, not just the token given, so the selection matches the text
    // DonneTexteItem shows for it.
    int premier = jeton, dernier = jeton;
    DonneEtendueItem(jeton, premier, dernier);
    int32_t debut = 0, fin = 0;
    impl->DonnePosJetonsDansTexteur(premier, dernier, debut, fin);
    // The controller's record of the zone maps the engine's positions through
    // the zone's filters to the host's; the host zone alone only without one.
    int const indexZone = impl->IndexZone();
    // The sign is tested before the cast, as a negative index would turn into a very large
    // unsigned one. A missing or null zone record falls through to the host's own list.
    if (ctrlCorrecteur != nullptr && indexZone >= 0 &&
        static_cast<std::size_t>(indexZone) < ctrlCorrecteur->zonesTexte.size() &&
        ctrlCorrecteur->zonesTexte[static_cast<std::size_t>(indexZone)] != nullptr) {
        ctrlCorrecteur->zonesTexte[static_cast<std::size_t>(indexZone)]->SelectionneIntervalle(debut, fin);
        return;
    }
    ListeZonesDeTexte zones;
    quorvel->DonneZonesDeTexte(zones, ListeZonesDeTexte());
    int const zone = impl->IndexZone();
    // The same three checks guard the host's list, which may be shorter than the index expects; if
    // one fails, the selection in the document is left as it is.
    if (zone < 0 || static_cast<std::size_t>(zone) >= zones.size() || zones[static_cast<std::size_t>(zone)] == nullptr)
        return;
    zones[static_cast<std::size_t>(zone)]->SelectionneIntervalle(debut, fin);
}
