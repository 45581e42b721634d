// Corrections applied to a sentence: the displayed text and the tokens'
// displayed starts in the corrector, the text-processor text and the position
// map in the text processor; the analysis text never changes, so the tokens'
// positions in it stay valid.

#include <algorithm>
#include <atomic>

#include "libcorekit/lexicon/ConvertisseurUnicode.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/Correction.h"

namespace {
std::atomic<uint64_t> versionTextesAffiches{1};
} // namespace

uint64_t PhraseImpl::DonneVersionTextesAffiches() { return versionTextesAffiches.load(std::memory_order_acquire); }

// The sentence's counter is raised before the shared one, so a reader that sees the new value in
// DonneVersionTextesAffiches also sees the sentence's new version.
void PhraseImpl::NoteChangementTexteAffiche()
{
    // Every change of the tokens or their positions comes through here.
    NoteChangementSegments();
    versionTexteAffiche.fetch_add(1, std::memory_order_acq_rel);
    versionTextesAffiches.fetch_add(1, std::memory_order_acq_rel);
}

// Once positionsSaturees is set, both ChangeLaGraphie methods refuse corrections until
// DetruisJetons clears it. A negative position becomes 0 without setting it. Versions rise at each
// call, so compare them for equality, not as a count of corrections.
void PhraseImpl::MetsPosAffiche(int32_t noJeton, int64_t pos)
{
    // A start past the field's limit would wrap and name another character.
    if (pos > kPositionMax)
        positionsSaturees = true;
    NoteChangementTexteAffiche();
    JetonModifiable(noJeton).posDansTexteAffiche = static_cast<uint16_t>(std::clamp<int64_t>(pos, 0, kPositionMax));
}

// The interval and the token starts are those from before the replacement. Replacing 4 to 7 by a
// blank and four letters puts the first token at 5 and moves the tokens after dernier by 2, since
// the end goes from 7 to 9.
void PhraseImpl::AjustePosJetons(int32_t debut, int32_t fin, nbk::ChaineN const &nouveau, int32_t premier,
                                 int32_t dernier)
{
    std::u16string_view const n = nouveau.Prete();
    int32_t blancsEnTete = 0;
    while (static_cast<std::size_t>(blancsEnTete) < n.size() && UniCaractere::EstBlanc(n[static_cast<std::size_t>(blancsEnTete)]))
        ++blancsEnTete;
    if (Jeton(premier).posDansTexteAffiche >= debut)
        MetsPosAffiche(premier, int64_t(debut) + blancsEnTete);
    int64_t const decalage = int64_t(debut) + int64_t(n.size()) - fin;
    if (premier < dernier) {
        int64_t const a = Jeton(premier).posDansTexteAffiche;
        // Read before the last loop moves that token. Inner starts change only when they leave the
        // new span: with a at 4, b at 12 and a shift of -6, a token at 8 comes back to 6.
        int64_t const b = DebutJetonDansTexteAffiche(dernier + 1);
        for (int32_t k = premier + 1; k <= dernier; ++k)
            MetsPosAffiche(k, std::max(std::min(b + decalage, int64_t(Jeton(k).posDansTexteAffiche)), a));
    }
    for (int32_t k = dernier + 1; k < NbJetons(); ++k)
        MetsPosAffiche(k, int64_t(Jeton(k).posDansTexteAffiche) + decalage);
}

void PhraseImpl::ChangeLaGraphieDansCorrecteur(ModifCorr const &modif)
{
    int32_t const debut = modif.debutAffiche;
    int32_t const fin = modif.finAffiche;
    int32_t const premier = modif.premierJeton;
    int32_t const dernier = modif.dernierJeton;
    // These tests precede any write, so a refused correction leaves text, positions and versions
    // untouched. An empty interval passes, as an insertion.
    if (positionsSaturees || debut < 0 || fin < debut || uint64_t(fin) > texteAffiche.Longueur() || premier < 0 ||
        dernier < premier || dernier >= NbJetons())
        return;
    nbk::ChaineN const nouveau = T(modif.remplacement);
    AjustePosJetons(debut, fin, nouveau, premier, dernier);
    texteAffiche.Remplace(static_cast<uint64_t>(debut), static_cast<uint64_t>(fin - debut), nouveau);
    // The token moves raised the versions before the text was replaced; without this call, a value
    // computed in between would still look current.
    NoteChangementTexteAffiche();
    nbMotsAffiches = 0;
}

void PhraseImpl::ChangeLaGraphieDansTexteur(ModifCorr const &modif, nbk::ChaineN const &nouveau)
{
    // The correction counts from the start of the whole text: in a sentence starting at 100, 105
    // to 108 becomes 5 to 8.
    int32_t const a = modif.debutTexteur - debutPhDsTexteur;
    int32_t const b = modif.finTexteur - debutPhDsTexteur;
    int32_t const debutAffiche = modif.debutAffiche;
    int32_t const finAffiche = modif.finAffiche;
    if (positionsSaturees || a < 0 || b < a || uint64_t(b) > texteTexteur.Longueur() || debutAffiche < 0 ||
        finAffiche < debutAffiche || finAffiche > mapPos.LongueurInterne())
        return;
    // The map first: an interval it cannot carry leaves the sentence as it was.
    nbk::ConvertisseurUnicode<nbk::ChaineN> unicode;
    nbk::MapChaines<nbk::ChaineN> conversion(&unicode, nbk::MapChaines<nbk::ChaineN>::ModeNormal);
    conversion.ConvertisExterneAInterne(nouveau);
    nbk::MapPos nouvelle = conversion.DonneMapPos();
    // The map put in must cover exactly the length of nouveau, or later external positions would
    // drift.
    if (nouvelle.LongueurExterne() != static_cast<int32_t>(nouveau.Longueur()))
        nouvelle.Init(static_cast<int32_t>(nouveau.Longueur()));
    mapPos.RemplaceGeneralSelonPosInternes({debutAffiche, finAffiche}, nouvelle, nbk::MapPos::InsertionParDefaut);
    {
        std::lock_guard verrou(verrouTexteTexteur);
        texteTexteur.Remplace(static_cast<uint64_t>(a), static_cast<uint64_t>(b - a), nouveau);
    }
    RecalculeLongueurTexteTexteur();
    // Three characters replaced by five move the following sentences by 2.
    if (controleur != nullptr)
        controleur->DecalePhrasesSuivantes(this, static_cast<int32_t>(nouveau.Longueur()) - (b - a));
}

// Each length must run up to the next token's start. From a start of 10, lengths 3 and 4 give 13
// and 17, or 13 and 15 if the token after dernier starts at 15. The first token does not move.
void PhraseImpl::AjustePosCarMultiMots(int32_t premier, int32_t dernier, std::vector<int32_t> const &longueurs)
{
    int64_t p = DebutJetonDansTexteAffiche(premier);
    int64_t const b = DebutJetonDansTexteAffiche(dernier + 1);
    for (std::size_t j = 0; premier + 1 + static_cast<int32_t>(j) <= dernier && j < longueurs.size(); ++j) {
        p += longueurs[j];
        MetsPosAffiche(premier + 1 + static_cast<int32_t>(j), std::min(b, p));
    }
}

// Needs a token after noJeton: that one takes over the start and original length, and noJeton
// stays as an empty token in front.
void PhraseImpl::ModifieJetonPourInsertionDevant(int32_t noJeton)
{
    JetonPhrase &j = JetonModifiable(noJeton);
    JetonPhrase &suivant = JetonModifiable(noJeton + 1);
    suivant.posDansTexteOrig = j.posDansTexteOrig;
    suivant.posDansTexteAffiche = j.posDansTexteAffiche;
    suivant.lgDansTexteOrig = static_cast<uint16_t>(std::min<int32_t>(suivant.lgDansTexteOrig + j.lgDansTexteOrig, kPositionMax));
    j.lgDansTexteOrig = 0;
    NoteChangementTexteAffiche();
}

// Out-of-range bounds are brought back to existing tokens, and a start beyond the end becomes the
// end: a = 5, b = 2 measures token 2 alone.
int32_t PhraseImpl::DonneLgOrig(int32_t a, int32_t b, bool avecBlancsAvant, bool avecBlancsApres)
{
    Jetonise();
    int32_t const nb = NbJetons();
    if (nb == 0)
        return 0;
    int32_t const c = std::max(std::min(b, nb - 1), 0);
    a = std::min(a, c);
    int32_t const m = std::max(a, 0);
    int32_t lg = 0;
    for (int32_t t = m; t <= c; ++t)
        lg += Jeton(t).lgDansTexteOrig + DonneNbBlancsOrig(t);
    if (!avecBlancsApres)
        lg -= DonneNbBlancsOrig(c);
    if (avecBlancsAvant && a > 0)
        lg += DonneNbBlancsOrig(m - 1);
    return lg;
}
