/*
 * Keeps the proposals of a text block in step with the document: which differences are applied,
 * where each one now lies, and what text or tooltip to show. A difference swaps its two texts when
 * it is switched, its group recounts the applied ones, and the record passes edits on to the group
 * at indexCourant. Nothing here writes to the document; the caller edits the text and calls the
 * matching switch. Groups are held by shared pointers and may belong to several records at once.
 */
#include "Quorvel/rephrasing/Reformulation.h"

#include <algorithm>

#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"

// ---- One difference ----

void DifferenceReformulation::Bascule()
{
    // The swap keeps texteCourant equal to what the document holds. Two calls restore both texts
    // and appliquee, but a cleared ignoree stays cleared.
    std::swap(texteCourant, texteAlternatif);
    appliquee = !appliquee;
    ignoree = false;
}

std::pair<UniChaine, UniChaine> DifferenceReformulation::DonneTextes() const
{
    // Bascule exchanges the two members, so appliquee tells which one is the original segment.
    return appliquee ? std::make_pair(texteAlternatif, texteCourant) : std::make_pair(texteCourant, texteAlternatif);
}

int DifferenceReformulation::DonneEtat() const
{
    // Ignoring is tested first: a difference both ignored and not applicable shows 3.
    if (ignoree)
        return 3;
    if (!EstApplicable())
        return 2;
    return appliquee ? 1 : 0;
}

// ---- One proposal ----

DifferenceReformulation const &GroupeDeDifferences::DonneDifference(uint64_t i) const
{
    // Built once and shared by every out-of-range call. Its remplacable stays false, so it is
    // never applicable, and its positions are all 0.
    static DifferenceReformulation const vide = [] {
        DifferenceReformulation d;
        d.nonConvertible = false;
        return d;
    }();
    return i < differences.size() ? differences[i] : vide;
}

void GroupeDeDifferences::BasculeDifference(uint64_t i)
{
    if (i >= differences.size())
        return;
    differences[i].Bascule();
    RecompteAppliquees();
}

void GroupeDeDifferences::MetsIgnoree(uint64_t i, bool oui)
{
    if (i >= differences.size())
        return;
    differences[i].ignoree = oui;
    RecompteAppliquees();
}

void GroupeDeDifferences::RecompteAppliquees()
{
    nbAppliquees = static_cast<uint64_t>(
        std::count_if(differences.begin(), differences.end(), [](auto const &d) { return d.appliquee; }));
    auto const actives = static_cast<uint64_t>(
        std::count_if(differences.begin(), differences.end(), [](auto const &d) { return d.EstActive(); }));
    // With no active difference the counts say nothing about the block, so estAppliquee keeps its
    // value. It also keeps it on a partial state, such as one applied out of three active.
    if (actives == 0)
        return;
    if (nbAppliquees == actives)
        estAppliquee = 1;
    else if (nbAppliquees == 0)
        estAppliquee = 0;
}

UniChaine GroupeDeDifferences::DonneTexteABasculer() const
{
    if (estAppliquee != 0)
        return TexteOriginal();
    // Replaced from the end, so that the positions, taken in the proposed
    // text before any replacement, stay true.
    std::u16string texte(TextePropose().Texte());
    // Relies on the differences being in text order. For «un grand chat» with an ignored
    // difference at 3 (alternative «grand», current «petit»), the five characters at 3 are
    // replaced and the result is «un petit chat».
    for (auto it = differences.rbegin(); it != differences.rend(); ++it) {
        if (!it->ignoree)
            continue;
        auto const debut = static_cast<std::size_t>(std::max(0, it->positionProposee));
        if (debut > texte.size())
            continue;
        auto const longueur = std::min(static_cast<std::size_t>(it->texteAlternatif.Longueur()), texte.size() - debut);
        texte.replace(debut, longueur, it->texteCourant.Texte());
    }
    return UniChaine(std::u16string_view(texte));
}

void GroupeDeDifferences::BasculeTout(int32_t debutBloc)
{
    // The branch rests on the same estAppliquee that DonneTexteABasculer read, so that text must
    // be taken before this call; the recount, which may change the flag, comes last.
    if (estAppliquee == 0) {
        int32_t decalage = 0;
        for (DifferenceReformulation &d : differences) {
            d.position = debutBloc + d.positionProposee + decalage;
            // An ignored difference kept its original segment, so what follows is shifted. With
            // the block at 100, an ignored «petit» against «immense» gives -2, and a later
            // difference at 20 in the proposal lands at 118.
            if (d.ignoree)
                decalage += d.texteCourant.Longueur() - d.texteAlternatif.Longueur();
            else if (!d.appliquee)
                d.Bascule();
        }
    } else {
        for (DifferenceReformulation &d : differences) {
            d.position = debutBloc + d.positionOriginale;
            if (!d.ignoree && d.appliquee)
                d.Bascule();
        }
    }
    RecompteAppliquees();
}

std::optional<uint64_t> GroupeDeDifferences::TrouveDifference(int32_t debut, int32_t fin) const
{
    for (DifferenceReformulation const &d : differences)
        if (d.position <= debut && d.position + d.texteCourant.Longueur() >= fin)
            return d.index;
    return std::nullopt;
}

bool GroupeDeDifferences::VerifieApplicabilite(Convertisseur const &estConvertible, Validateur validateur)
{
    // The flags of the last check are left as they were.
    if (!estConvertible)
        return false;
    bool change = false;
    for (DifferenceReformulation &d : differences) {
        bool const avant = d.EstApplicable();
        // The proposed segment is tested even when it is already applied, whereas the spot is
        // measured with the current text. Without a validateur no difference is replaceable.
        d.nonConvertible = !estConvertible(d.DonneTextes().second);
        d.remplacable = validateur && validateur(IntervallePos(d.position, d.position + d.texteCourant.Longueur()));
        if (d.EstApplicable() != avant)
            change = true;
    }
    validateur = nullptr;
    return change;
}

UniChaine GroupeDeDifferences::DonneInfobulle(uint64_t indexCourant, bool avecSuppressions) const
{
    if (indexCourant >= differences.size())
        return {};
    bool const tous = nbAppliquees == differences.size();
    // Once every difference is applied the bubble shows the original, that is, what switching back
    // would give; otherwise it shows the proposal.
    std::u16string_view const base = tous ? TexteOriginal().Texte() : TextePropose().Texte();
    auto const echappe = [](std::u16string_view s) {
        UniChaine u(s);
        EchappeXML(u, {});
        return u;
    };
    UniChaine const modeleAjout = DonneModeleAjout();
    UniChaine const modeleGrisay = DonneModeleGrisay();
    UniChaine const modeleSuppression = DonneModeleSuppression();
    UniChaine sortie;
    std::size_t curseur = 0;
    for (DifferenceReformulation const &d : differences) {
        auto const [o, p] = d.DonneTextes();
        UniChaine const &segment = tous ? o : p;
        int32_t const debut = tous ? d.positionOriginale : d.positionProposee;
        // Segments out of the base or over the previous one come from a
        // damaged record: left unmarked rather than marked in the wrong place.
        if (debut < 0 || static_cast<std::size_t>(debut) < curseur ||
            static_cast<std::size_t>(debut) + static_cast<std::size_t>(segment.Longueur()) > base.size())
            continue;
        UniChaine const &modele = d.index == indexCourant ? modeleAjout : modeleGrisay;
        // Each piece is escaped before it enters a template; escaping the assembled string would
        // also escape the markup.
        sortie += echappe(base.substr(curseur, static_cast<std::size_t>(debut) - curseur));
        if (avecSuppressions) {
            if (!o.EstVide())
                sortie += FormateModele(modeleSuppression, echappe(o.Texte()));
            if (!p.EstVide())
                sortie += FormateModele(modele, echappe(p.Texte()));
        } else if (!segment.EstVide()) {
            sortie += FormateModele(modele, echappe(segment.Texte()));
        }
        // Moves by the segment of the base text only, even when both old and new segments were
        // written.
        curseur = static_cast<std::size_t>(debut) + static_cast<std::size_t>(segment.Longueur());
    }
    sortie += echappe(base.substr(curseur));
    sortie += texteStatistique;
    RemplaceRetoursParBr(sortie);
    return FormateModele(DonneModeleInfobulleDetection(), sortie);
}

// ---- Word counts ----

int CompteMots(std::u16string_view s)
{
    std::size_t const n = s.size();
    // Both tests answer false past the end, so the loops below need no bounds check of their own.
    auto const alnum = [&](std::size_t i) { return i < n && UniCaractere::EstAlphaNumerique(s[i]); };
    auto const chiffre = [&](std::size_t i) { return i < n && UniCaractere::EstChiffre(s[i]); };
    int mots = 0;
    std::size_t i = 0;
    while (i < n) {
        char16_t const c = s[i];
        if (!UniCaractere::EstAlphaNumerique(c)) {
            ++i;
            continue;
        }
        if (UniCaractere::EstChiffre(c)) {
            ++mots;
            while (chiffre(i))
                ++i;
            // A separator joins only when a digit follows it directly: «3 000,50» is read through
            // to the end, while the full stop in «12. Fin» ends the number. Two numbers one blank
            // apart also count as one.
            while (i + 1 < n && (UniCaractere::EstBlanc(s[i]) || s[i] == u'.' || s[i] == u',') && chiffre(i + 1)) {
                ++i;
                while (chiffre(i))
                    ++i;
            }
            // Letters stuck to the number belong to it: «12km» is one word.
            while (alnum(i))
                ++i;
        } else if (UniCaractere::EstLettre(c)) {
            ++mots;
            while (alnum(i))
                ++i;
            // The s must end the word; otherwise the apostrophe is left as a separator and the
            // rest counts as another word.
            if (i + 1 < n && UniCaractere::EstApostrophe(s[i]) && (s[i + 1] == u's' || s[i + 1] == u'S') &&
                !alnum(i + 2))
                i += 2;
        } else {
            // Alphanumeric but neither digit nor letter: stepped over uncounted, since without the
            // step the loop would not end.
            ++i;
        }
    }
    return mots;
}

int CompteMots(nbk::ChaineN const &texte) { return CompteMots(texte.Prete()); }

std::pair<int, int> CompteMotsEtCaracteres(UniChaine const &texte)
{
    return {CompteMots(std::u16string_view(texte.Texte())), texte.Longueur()};
}

// ---- The record ----

Reformulation::Reformulation() : type(static_cast<eTypeReformulation>(0)) {}

// The unit must not be null. Its text goes to texte, not to the reference text, so DonneTexte
// stays empty until MetsTexte is called.
Reformulation::Reformulation(std::shared_ptr<ElementReformulation> const &unite)
    : texte(unite->DonneTexte()), prisme(unite->DonneFiltre()), type(unite->DonneType()),
      origine(unite->DonneOrigine()), intervalle(unite->DonneIntervalle())
{
}

Reformulation::~Reformulation() = default;

bool Reformulation::MetsAJour(int decalage, IntervallePos modification, bool)
{
    if (!applicationEnCours && EstTouchePar(modification))
        Invalide();
    DeplaceBornes(decalage, modification);
    if (auto const courante = DonnePropositionCourante())
        for (DifferenceReformulation &d : courante->differences)
            if (d.position > modification.debut)
                d.position += decalage;
    return EstValide();
}

void Reformulation::MetsIntervalle(IntervallePos nouveau)
{
    // Taken before the interval is overwritten. Writing through the mutable DonneIntervalle
    // instead would leave the differences behind.
    int32_t const delta = nouveau.debut - intervalle.debut;
    intervalle = nouveau;
    if (auto const courante = DonnePropositionCourante())
        for (DifferenceReformulation &d : courante->differences)
            if (d.position >= 0)
                d.position += delta;
}

std::shared_ptr<GroupeDeDifferences> Reformulation::DonnePropositionCourante() const
{
    return indexCourant < propositions.size() ? propositions[indexCourant] : nullptr;
}

std::vector<DifferenceReformulation> Reformulation::DonneDifferencesCourantes() const
{
    auto const courante = DonnePropositionCourante();
    return courante != nullptr ? courante->differences : std::vector<DifferenceReformulation>{};
}

bool Reformulation::ChoisisProposition(uint64_t i)
{
    if (i >= propositions.size())
        return false;
    auto const courante = DonnePropositionCourante();
    if (courante == nullptr) {
        indexCourant = i;
        return true;
    }
    // The rebasing below reads the block's start from original offsets, which holds only while the
    // block carries no applied change.
    if (courante->nbAppliquees != 0)
        return false;
    GroupeDeDifferences &nouvelle = *propositions[i];
    DifferenceReformulation const c = courante->DonneDifference(0);
    DifferenceReformulation const n = nouvelle.DonneDifference(0);
    // Position minus original offset gives the block's start as each proposal knows it. Current
    // 112 - 12 = 100 against 85 - 5 = 80 gives a delta of 20, so the new proposal's first
    // difference moves from 85 to 105.
    int32_t const delta = (c.position - n.position) - (c.positionOriginale - n.positionOriginale);
    if (&nouvelle != courante.get())
        for (DifferenceReformulation &d : nouvelle.differences)
            if (d.position >= 0)
                d.position += delta;
    indexCourant = i;
    return true;
}

bool Reformulation::ADifferencesNonApplicables() const
{
    auto const courante = DonnePropositionCourante();
    return courante != nullptr && std::any_of(courante->differences.begin(), courante->differences.end(),
                                              [](auto const &d) { return !d.EstApplicable(); });
}

void Reformulation::CalculeStatistiques()
{
    auto const courante = DonnePropositionCourante();
    if (courante == nullptr)
        return;
    int64_t mots = 0;
    int64_t caracteres = 0;
    int64_t total = 0;
    for (DifferenceReformulation const &d : courante->differences) {
        if (d.appliquee) {
            // Once applied, texteCourant is the proposed segment, so the subtraction is the
            // reverse of the one below. «petit» applied over «minuscule» adds -4 to the total
            // alone; shortening gives negative gains.
            total += d.texteCourant.Longueur() - d.texteAlternatif.Longueur();
        } else if (d.EstActive()) {
            auto const [motsO, carO] = CompteMotsEtCaracteres(d.texteCourant);
            auto const [motsP, carP] = CompteMotsEtCaracteres(d.texteAlternatif);
            mots += motsP - motsO;
            caracteres += carP - carO;
            total += carP - carO;
        }
    }
    courante->gainMots = mots;
    courante->gainCaracteres = caracteres;
    courante->gainCaracteresTotal = total;
}

std::tuple<int64_t, int64_t, int64_t> Reformulation::DonneStatistiques() const
{
    auto const courante = DonnePropositionCourante();
    if (courante == nullptr)
        return {0, 0, 0};
    // The figures of the last CalculeStatistiques; switching or ignoring a difference does not
    // refresh them.
    return {courante->gainMots, courante->gainCaracteres, courante->gainCaracteresTotal};
}

void Reformulation::PrendsPropositions(std::shared_ptr<Reformulation> const &autre)
{
    // Only the pointers are copied, so a difference switched through one record is switched in the
    // other. If the kept rank exceeds the new list, there is no current proposal.
    if (autre != nullptr && autre.get() != this)
        propositions = autre->propositions;
}
