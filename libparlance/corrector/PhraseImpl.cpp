#include "libparlance/corrector/PhraseImpl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/corrector/SegmenteurPhrase.h"
#include "libparlance/results/ResAnalyseML.h"

Phrase::~Phrase() = default;
PhraseAnalysee::~PhraseAnalysee() = default;

bool PhraseAnalysee::PreteGraphieCouranteDeA(int32_t, int32_t, std::u16string_view &) const
{
    return false;
}

bool PhraseAnalysee::PreteTexteEtJetons(std::u16string_view &, std::span<JetonPhrase const> &) const
{
    return false;
}

PhraseImpl::PhraseImpl()
{
    jetons.ReserveEnTete(kOctetsRacine);
}

namespace {

// Asks for what freeing the heap block [debut, fin) reads besides the block:
// the allocator's word just before it and the next block's, just past its
// end. Only addresses are computed; nothing is read through them.
void PrechargeBordsBloc(void const *debut, void const *fin)
{
    __builtin_prefetch(reinterpret_cast<void const *>(reinterpret_cast<std::uintptr_t>(debut) - 16));
    __builtin_prefetch(fin);
}

} // namespace

PhraseImpl::~PhraseImpl()
{
    // The last owner drops a document's sentences one after the other, long
    // after their analysis: the record, its root segment and its tokens are
    // out of the cache, and the destruction reads them, and the allocator's
    // words around them, one dependent load at a time. Asked for at once,
    // their lines arrive together.
    Precharge();
    // A host mostly drops its list in the text's order: the next sentence's
    // record, and the allocator's words just before it, are asked for now,
    // so that its own destruction starts with them at hand and only waits on
    // what its fields point to. The link may name a sentence already gone:
    // only its address is computed, nothing is read through it.
    if (phraseSuiv != nullptr) {
        auto const suivante = reinterpret_cast<std::uintptr_t>(phraseSuiv);
        for (std::uintptr_t i = 0; i < sizeof(PhraseImpl) + 64; i += 64)
            __builtin_prefetch(reinterpret_cast<void const *>(suivante - 64 + i));
    }
    // What the release noted of the next sentence in the list (addresses
    // only, as above): its root, its tokens' block's start, and the ends of
    // the tokens' blocks of it and of the few after it, which the frees of
    // this block and of the next ones read.
    if (avanceDestruction.racine != 0) {
        for (std::size_t i = 0; i < sizeof(Segment); i += 64)
            __builtin_prefetch(reinterpret_cast<void const *>(avanceDestruction.racine + i));
    }
    if (avanceDestruction.debutJetons != 0)
        __builtin_prefetch(reinterpret_cast<void const *>(avanceDestruction.debutJetons - 16));
    for (std::uintptr_t fin : avanceDestruction.finsJetons)
        if (fin != 0)
            __builtin_prefetch(reinterpret_cast<void const *>(fin));
    if (racine != nullptr) {
        auto const *octets = reinterpret_cast<char const *>(racine);
        for (std::size_t i = 0; i < sizeof(Segment); i += 64)
            __builtin_prefetch(octets + i);
        // A root of its own block (a sentence without tokens) is freed apart.
        if (racine != jetons.EnTete())
            PrechargeBordsBloc(racine, octets + sizeof(Segment));
    }
    if (jetons.DebutBloc() != nullptr)
        PrechargeBordsBloc(jetons.DebutBloc(), jetons.FinBloc());
    // A result that outlives its sentence must not reach back into it.
    if (resAnalyse != nullptr)
        resAnalyse->OubliePhrase();
    DetruisRacine();
}

static_assert(sizeof(Segment) <= PhraseImpl::kOctetsRacine, "the root segment must fit the head of the tokens' block");
static_assert(alignof(Segment) <= alignof(std::max_align_t), "the head of the tokens' block is aligned for any type");

Segment *PhraseImpl::CreeRacine()
{
    DetruisRacine();
    // Over tokens, the root lives until they are destroyed (which destroys it
    // first), and they are not tokenised again before: it can share their
    // block. A root over no token (the block, if any, may still grow) gets
    // its own.
    void *const tete = jetons.empty() ? nullptr : jetons.EnTete();
    // Set only once built: a constructor that throws leaves no root.
    if (tete != nullptr && !jetons.EnTeteOccupe()) {
        racine = new (tete) Segment(this, 0, NbJetons(), eTypeSegmentRacine, niveauIntronPhrase, typeIntronPhrase, false);
        jetons.OccupeEnTete(true);
    } else {
        racine = new Segment(this, 0, NbJetons(), eTypeSegmentRacine, niveauIntronPhrase, typeIntronPhrase, false);
    }
    return racine;
}

void PhraseImpl::DetruisRacine()
{
    if (racine == nullptr)
        return;
    Segment *const r = racine;
    racine = nullptr;
    if (jetons.EnTeteOccupe() && static_cast<void *>(r) == jetons.EnTete()) {
        r->~Segment();
        jetons.OccupeEnTete(false);
    } else {
        delete r;
    }
}

namespace {

uint32_t Bits(uint32_t mot, unsigned premier, unsigned nombre)
{
    return (mot >> premier) & ((uint32_t(1) << nombre) - 1);
}

// Where a token number that names none of the sentence's nbJetons tokens falls
// in a text of length lg: 0 without tokens or before the first, lg past the
// last; nothing for the number of a token.
std::optional<int32_t> PositionHorsJetons(int32_t noJeton, int32_t nbJetons, int32_t lg)
{
    if (nbJetons == 0 || noJeton < 0)
        return 0;
    if (noJeton >= nbJetons)
        return lg;
    return std::nullopt;
}

// The start in a text of length lg of a token of jetons, a number already
// checked against them. The per-word counts ask a word's extent for every word
// of every sentence: reading the tokens here spares them a bounds check and
// the guarded virtual calls for every position.
int32_t DebutDansTexte(TableJetons const &jetons, int32_t noJeton, int32_t lg)
{
    return std::min<int32_t>(jetons[static_cast<std::size_t>(noJeton)].posDansTexteAffiche, lg);
}

} // namespace

eAlphabet PhraseImpl::DonneAlphabet(int32_t noJeton) const
{
    return static_cast<eAlphabet>(Bits(Jeton(noJeton).attributs, 3, 2));
}

bool PhraseImpl::DonneBlancsIncluentRC(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).attributs, 6, 1) != 0;
}

bool PhraseImpl::DonneBlancsContiennentInvisibles(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).attributs, 9, 1) != 0;
}

eNiveauIntron PhraseImpl::DonneNiveauIntron(int32_t noJeton) const
{
    return static_cast<eNiveauIntron>(Bits(Jeton(noJeton).attributs, 17, 2));
}

eTypeIntron PhraseImpl::DonneTypeIntron(int32_t noJeton) const
{
    return static_cast<eTypeIntron>(Bits(Jeton(noJeton).attributs, 19, 5));
}

eTypeJumeau PhraseImpl::DonneTypeJumeau(int32_t noJeton) const
{
    return static_cast<eTypeJumeau>(Bits(Jeton(noJeton).attributs, 24, 3));
}

eOuverture PhraseImpl::DonneTypeOuverture(int32_t noJeton) const
{
    return static_cast<eOuverture>(Bits(Jeton(noJeton).attributs, 27, 2));
}

int32_t PhraseImpl::DonneNoJetonJumeau(int32_t noJeton) const
{
    return static_cast<int32_t>(Bits(Jeton(noJeton).jumeau, 0, 11));
}

uint32_t PhraseImpl::DonneAttributsStyle(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).jumeau, kPremierBitStyle, 6);
}

bool PhraseImpl::EstCaractereEnItalique(int32_t noJeton, uint32_t masque) const
{
    uint32_t const m = masque & kMasqueAttributsStyle;
    return (DonneAttributsStyle(noJeton) & m) != m;
}

bool PhraseImpl::IgnoreAnalyse(int32_t noJeton) const
{
    return IgnoreAnalyseDe(Jeton(noJeton));
}

bool PhraseImpl::EstALInterieurDeGuillemets()
{
    Jetonise();
    int32_t const nb = NbJetons();
    if (nb == 0)
        return false;
    return Bits(Jeton(nb >= 2 ? 1 : 0).attributs, 29, 1) != 0;
}

bool PhraseImpl::EstALInterieurDeGuillemets(int32_t noJeton)
{
    Jetonise();
    return Bits(Jeton(noJeton).attributs, 29, 1) != 0;
}

int32_t PhraseImpl::DonneLgTexteAffiche(bool avecRCFinaux) const
{
    int32_t const lg = static_cast<int32_t>(texteAffiche.Longueur());
    return avecRCFinaux ? lg + CalculeRCFinaux() : lg;
}

int32_t PhraseImpl::DonneLgAfficheeSansBlancs() const
{
    int32_t nb = 0;
    for (char16_t c : texteAffiche.Chaine().Prete())
        if (!UniCaractere::EstTransparent(c))
            ++nb;
    return nb;
}

char16_t const *PhraseImpl::DonneContexteADroite(int32_t noJeton) const
{
    char16_t const *texte = texteOrigAnalyse.Chaine().PreteUniCString();
    std::size_t const lg = texteOrigAnalyse.Chaine().Longueur();
    if (noJeton < 0 || noJeton >= NbJetons())
        return texte + lg;
    std::size_t const pos = Jeton(noJeton).posDansTexteOrig;
    return texte + (pos < lg ? pos : lg);
}

// ---- Tasks ----

void PhraseImpl::MarqueTachesCompletees(uint32_t masque)
{
    mutexTaches.Verrouille();
    tachesCompletees.fetch_or(masque, std::memory_order_acq_rel);
    attenteTaches.ReveilTous();
    mutexTaches.Deverrouille();
}

void PhraseImpl::MetsTacheEstCompletee(eTacheAnalyse tache)
{
    MarqueTachesCompletees(uint32_t(1) << tache);
}

bool PhraseImpl::AnalyseEnCoursDansCtrl() const
{
    return controleur != nullptr && controleur->AnalyseEnCours();
}

void PhraseImpl::AttendsTaches(uint32_t masque)
{
    mutexTaches.Verrouille();
    while ((DonneTachesCompletees() & masque) != masque && AnalyseEnCoursDansCtrl())
        attenteTaches.Attends(mutexTaches);
    mutexTaches.Deverrouille();
}

void PhraseImpl::ReveillePhrasesEnAttente()
{
    mutexTaches.Verrouille();
    attenteTaches.ReveilTous();
    mutexTaches.Deverrouille();
}

// ---- Controller and segments ----

ContextePerso const &PhraseImpl::DonneContextePerso() const
{
    if (controleur == nullptr)
        throw nbk::exceptions::PointeurInvalide();
    return controleur->DonneContextePerso();
}

void PhraseImpl::Segmente(bool racineSeule)
{
    CreeRacine();
    if (!racineSeule) {
        SegmenteurPhrase segmenteur(this);
        segmenteur.Segmente(racine);
    }
    NoteChangementSegments();
}

void PhraseImpl::IdentifieLanguesSegments()
{
    IdentifieLanguesSegments(DonneLangues());
}

void PhraseImpl::IdentifieLanguesSegments(uint32_t depart)
{
    if (racine == nullptr) {
        PrendsLangues(depart);
        return;
    }
    languesIdentifiees = depart;
    {
        // The contexts the segments share live for this identification only:
        // the tree may change afterwards.
        memoIdentification = std::make_unique<MemoContextesIdentification>();
        struct Oublie {
            std::unique_ptr<MemoContextesIdentification> &memo;
            ~Oublie() { memo.reset(); }
        } const oublie{memoIdentification};
        racine->IdentifieLangue();
    }
    PrendsLangues(languesIdentifiees);
    racine->MarqueLangueJetons();
    racine->CalculeIntervalles();
    NoteChangementSegments();
}

std::vector<Segment *> PhraseImpl::DonneSegments() const
{
    std::vector<Segment *> segments;
    if (racine != nullptr) {
        nbk::ListeC<Segment *> liste;
        racine->DonneSegments(liste);
        segments.assign(liste.begin(), liste.end());
    }
    return segments;
}

Segment *PhraseImpl::DonneSegmentProfond(int32_t noJeton) const
{
    return racine != nullptr ? racine->DonneSegmentProfond(noJeton) : nullptr;
}

void PhraseImpl::TrouveBornesPhraseLisibilite(std::vector<BornePhraseLisibilite> &bornes) const
{
    TrouveBornesLisibiliteSegments(bornes);
}

void PhraseImpl::TrouveBornesLisibiliteSegments(std::vector<BornePhraseLisibilite> &bornes) const
{
    if (racine != nullptr)
        racine->TrouveBornesPhraseLisibilite(bornes);
}

JetonsSegment *PhraseImpl::DonneJetonsSegmentRacine() const
{
    return racine;
}

void PhraseImpl::DonneJetonsSegmentsActifs(std::vector<JetonsSegment *> &segments) const
{
    if (racine == nullptr)
        return;
    std::vector<Segment *> actifs;
    racine->DonneSegmentsActifs(actifs);
    segments.insert(segments.end(), actifs.begin(), actifs.end());
}

void PhraseImpl::MetsLangueJeton(int32_t noJeton, eLangue l)
{
    JetonPhrase &j = JetonModifiable(noJeton);
    j.attributs = (j.attributs & ~uint32_t(7)) | (static_cast<uint32_t>(l) & 7);
}

void PhraseImpl::MetsLangueJetons(int32_t debut, int32_t fin, eLangue l)
{
    if (fin <= debut)
        return;
    // Both ends checked as MetsLangueJeton checks one token, then the tokens
    // written with no check each.
    Jeton(debut);
    Jeton(fin - 1);
    uint32_t const bits = static_cast<uint32_t>(l) & 7;
    for (JetonPhrase &j : std::span(jetons).subspan(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)))
        j.attributs = (j.attributs & ~uint32_t(7)) | bits;
}

// ---- Texts ----

nbk::ChaineNAvecAttributs PhraseImpl::DonneTexteTexteurAvecAttributs(bool avecBlancs) const
{
    if (avecBlancs)
        return texteTexteur;
    int32_t const lg = std::min<int32_t>(lgTexteurExclBlancs, texteTexteur.Longueur());
    return texteTexteur.SousChaine(0, std::max<int32_t>(lg, 0));
}

nbk::ChaineN PhraseImpl::DonneTexteTexteur(bool avecBlancs) const
{
    // The same text as DonneTexteTexteurAvecAttributs(avecBlancs).Chaine(),
    // without copying the attributes of the part on the way: every take of a
    // text reads every sentence's text this way.
    nbk::ChaineN const &texte = texteTexteur.Chaine();
    if (avecBlancs)
        return texte;
    int32_t const lg = std::min<int32_t>(lgTexteurExclBlancs, static_cast<int32_t>(texte.Longueur()));
    return texte.SousChaine(0, static_cast<std::size_t>(std::max<int32_t>(lg, 0)));
}

nbk::ChaineN PhraseImpl::CopieTexteTexteurPourVoisine() const
{
    std::lock_guard verrou(verrouTexteTexteur);
    std::u16string_view const texte = texteTexteur.Chaine().Prete();
    int32_t const lg = std::clamp<int32_t>(lgTexteurExclBlancs, 0, static_cast<int32_t>(texte.size()));
    return nbk::ChaineN(texte.substr(0, static_cast<std::size_t>(lg)));
}

std::optional<nbk::ChaineNAvecAttributs> PhraseImpl::DonneTexteAffiche() const
{
    if (!EstJetonisee())
        return std::nullopt;
    return texteAffiche;
}

nbk::ChaineNAvecAttributs const &PhraseImpl::DonneTexteAffiche()
{
    if (!EstJetonisee())
        Jetonise();
    return texteAffiche;
}

char16_t PhraseImpl::PremierCar() const
{
    if (!texteTexteur.EstVide())
        return texteTexteur[0];
    return texteOrigAnalyse.EstVide() ? u'\0' : texteOrigAnalyse[0];
}

void PhraseImpl::SignaleChangement() const
{
    if (controleur != nullptr)
        controleur->NoteChangementPhrase(indexZone, changementsSuivis.load(std::memory_order_relaxed));
}

void PhraseImpl::SignaleChangementPourLaZone() const
{
    if (controleur != nullptr)
        controleur->NoteChangementPhrase(indexZone, true);
}

void PhraseImpl::RecalculeLongueurTexteTexteur()
{
    SignaleChangement();
    std::lock_guard verrou(verrouTexteTexteur);
    std::u16string_view const t = texteTexteur.Chaine().Prete();
    std::size_t n = t.size();
    while (n > 0 && UniCaractere::EstTransparent(t[n - 1]))
        --n;
    lgTexteurInclBlancs = static_cast<int32_t>(t.size());
    lgTexteurExclBlancs = static_cast<int32_t>(n);
    cleTexte.reset();
    bordsTexte.reset();
}

char16_t PhraseImpl::DonneDernierCar()
{
    std::u16string_view const t = texteTexteur.Chaine().Prete();
    if (t.empty()) {
        std::u16string_view const o = texteOrigAnalyse.Chaine().Prete();
        return o.empty() ? u'\0' : o.back();
    }
    std::size_t n = t.size();
    while (n > 0 && UniCaractere::EstTransparent(t[n - 1]))
        --n;
    return n == 0 ? u'\0' : t[n - 1];
}

// ---- Tokens in the texts ----

nbk::ChaineN PhraseImpl::DonneGraphieCouranteDeA(int32_t premier, int32_t dernier) const
{
    if (texteAffiche.EstVide() || jetons.empty())
        return nbk::ChaineN();
    int32_t const debut = DebutJetonDansTexteAffiche(premier);
    int32_t const fin = FinJetonDansTexteAffiche(dernier, false);
    if (fin <= debut)
        return nbk::ChaineN();
    return texteAffiche.Chaine().SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

bool PhraseImpl::PreteGraphieCouranteDeA(int32_t premier, int32_t dernier, std::u16string_view &vue) const
{
    vue = {};
    if (texteAffiche.EstVide() || jetons.empty())
        return true;
    // DebutJetonDansTexteAffiche(premier) and FinJetonDansTexteAffiche(dernier,
    // false), with the text's length, the token count and the text taken once:
    // the per-word counts lend a word's text for every word of every sentence.
    int32_t const lg = static_cast<int32_t>(texteAffiche.Longueur());
    int32_t const nb = JetonsPhrase::NbJetons();
    std::u16string_view const texte = texteAffiche.Chaine().Prete();
    std::optional<int32_t> const horsDebut = PositionHorsJetons(premier, nb, lg);
    int32_t const debut = horsDebut ? *horsDebut : DebutDansTexte(jetons, premier, lg);
    int32_t fin = 0;
    if (std::optional<int32_t> const horsFin = PositionHorsJetons(dernier, nb, lg)) {
        fin = *horsFin;
    } else {
        fin = dernier + 1 < nb ? DebutDansTexte(jetons, dernier + 1, lg) : lg;
        int32_t const debutDernier = DebutDansTexte(jetons, dernier, lg);
        while (fin > debutDernier && UniCaractere::EstBlanc(texte[static_cast<std::size_t>(fin - 1)]))
            --fin;
    }
    if (fin <= debut)
        return true;
    // A span past the text is the copy's to refuse.
    if (debut < 0 || static_cast<std::size_t>(fin) > texte.size())
        return false;
    vue = texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
    return true;
}

bool PhraseImpl::PreteTexteEtJetons(std::u16string_view &texte, std::span<JetonPhrase const> &lus) const
{
    if (texteAffiche.EstVide() || jetons.empty())
        return false;
    texte = texteAffiche.Chaine().Prete();
    // A text whose length is not its view's is the copies' to read.
    if (texte.size() != texteAffiche.Longueur())
        return false;
    lus = jetons;
    return true;
}

nbk::ChaineN PhraseImpl::DonneChaineOrigAnalyse(int32_t debut, int32_t fin) const
{
    return DonneGraphieOrigDeA(debut, fin - 1, false, false);
}

int32_t PhraseImpl::DonneJetonPrecedent(int32_t noJeton) const
{
    for (int32_t i = std::min(noJeton, NbJetons()) - 1; i >= 0; --i)
        if (Jeton(i).lgDansTexteOrig != 0)
            return i;
    return -1;
}

nbk::ChaineN PhraseImpl::DonneChaineJetonAGauche(int32_t noJeton) const
{
    int32_t const i = DonneJetonPrecedent(noJeton);
    return i < 0 ? nbk::ChaineN() : DonneGraphieOrigDeA(i, i, false, false);
}

JetonPhrase const *PhraseImpl::PreteJetonPrec(int32_t noJeton) const
{
    for (int32_t i = std::min(noJeton, NbJetons()) - 1; i >= 0; --i)
        if (i == 0 || Jeton(i).lgDansTexteOrig != 0)
            return &Jeton(i);
    return nullptr;
}

JetonPhrase const *PhraseImpl::PreteJetonSuiv(int32_t noJeton) const
{
    for (int32_t i = std::max(noJeton + 1, 0); i < NbJetons(); ++i)
        if (Jeton(i).lgDansTexteOrig != 0)
            return &Jeton(i);
    return nullptr;
}

char16_t PhraseImpl::PremierCarDuJeton(int32_t noJeton) const
{
    if (noJeton < 0 || noJeton >= NbJetons())
        return u'\0';
    std::size_t const pos = Jeton(noJeton).posDansTexteOrig;
    return pos < texteOrigAnalyse.Chaine().Longueur() ? texteOrigAnalyse[static_cast<int32_t>(pos)] : u'\0';
}

char16_t PhraseImpl::DernierCarDuJeton(int32_t noJeton) const
{
    if (noJeton < 0 || noJeton >= NbJetons())
        return u'\0';
    JetonPhrase const &j = Jeton(noJeton);
    if (j.lgDansTexteOrig == 0)
        return u'\0';
    std::size_t const pos = std::size_t(j.posDansTexteOrig) + j.lgDansTexteOrig - 1;
    return pos < texteOrigAnalyse.Chaine().Longueur() ? texteOrigAnalyse[static_cast<int32_t>(pos)] : u'\0';
}

char16_t PhraseImpl::DernierCarJetonPrecedent(int32_t noJeton)
{
    if (noJeton <= 0)
        return phrasePrec != nullptr ? phrasePrec->DonneDernierCar() : u'\0';
    int32_t const i = DonneJetonPrecedent(noJeton);
    return i < 0 ? u'\0' : DernierCarDuJeton(i);
}

bool PhraseImpl::EstIntronJumele(int32_t noJeton, int32_t &jumeau) const
{
    switch (static_cast<int32_t>(DonneTypeJumeau(noJeton))) {
    case 2:
        jumeau = DonneNoJetonJumeau(noJeton);
        return true;
    case 3:
        jumeau = -1;
        return true;
    case 4:
        jumeau = NbJetons();
        return true;
    default:
        return false;
    }
}

bool PhraseImpl::ContexteOKPourTiretOuTDUSeparateur(int32_t pos) const
{
    std::u16string_view const o = texteOrigAnalyse.Chaine().Prete();
    if (pos <= 0 || static_cast<std::size_t>(pos) >= o.size())
        return false;
    char16_t const c = o[static_cast<std::size_t>(pos)];
    if (UniCaractere::EstTiret(c))
        return true;
    char16_t const avant = o[static_cast<std::size_t>(pos) - 1];
    char16_t const apres = static_cast<std::size_t>(pos) + 1 < o.size() ? o[static_cast<std::size_t>(pos) + 1] : u' ';
    return UniCaractere::EstEspace(avant) || UniCaractere::EstIntronOuvrant(avant) || UniCaractere::EstEspace(apres) ||
           UniCaractere::EstIntronFermant(apres);
}

// ---- Position conversions ----

int32_t PhraseImpl::DebutJetonDansTexteAffiche(int32_t noJeton) const
{
    int32_t const lg = static_cast<int32_t>(texteAffiche.Longueur());
    if (std::optional<int32_t> const hors = PositionHorsJetons(noJeton, JetonsPhrase::NbJetons(), lg))
        return *hors;
    return DebutDansTexte(jetons, noJeton, lg);
}

int32_t PhraseImpl::FinJetonDansTexteAffiche(int32_t noJeton, bool inclureBlancs) const
{
    int32_t const lg = static_cast<int32_t>(texteAffiche.Longueur());
    int32_t const nb = JetonsPhrase::NbJetons();
    if (std::optional<int32_t> const hors = PositionHorsJetons(noJeton, nb, lg))
        return *hors;
    int32_t fin = noJeton + 1 < nb ? DebutDansTexte(jetons, noJeton + 1, lg) : lg;
    if (!inclureBlancs) {
        // Within [debut, lg): the text's own units, read in place.
        int32_t const debut = DebutDansTexte(jetons, noJeton, lg);
        std::u16string_view const texte = texteAffiche.Chaine().Prete();
        while (fin > debut && UniCaractere::EstBlanc(texte[static_cast<std::size_t>(fin - 1)]))
            --fin;
    }
    return fin;
}

int32_t PhraseImpl::DebutDansTexteurPourDebutDansTexteAffiche(int32_t pos) const
{
    return mapPos.PosInterneAExterne(pos, nbk::MapPos::PosDebut) + debutPhDsTexteur;
}

int32_t PhraseImpl::FinDansTexteurPourFinDansTexteAffiche(int32_t pos) const
{
    return mapPos.PosInterneAExterne(pos, nbk::MapPos::PosFin) + debutPhDsTexteur;
}

int32_t PhraseImpl::DebutDansTexteurPourDebutDansTexteOrigAnalyse(int32_t pos) const
{
    return DebutDansTexteurPourDebutDansTexteAffiche(pos);
}

int32_t PhraseImpl::FinDansTexteurPourFinDansTexteOrigAnalyse(int32_t pos) const
{
    return FinDansTexteurPourFinDansTexteAffiche(pos);
}

int32_t PhraseImpl::DebutJetonDansTexteTexteur(int32_t noJeton) const
{
    if (jetons.empty())
        return 0;
    return mapPos.PosInterneAExterne(DebutJetonDansTexteAffiche(noJeton), nbk::MapPos::PosDebut);
}

int32_t PhraseImpl::FinJetonDansTexteTexteur(int32_t noJeton, bool inclureBlancs) const
{
    if (jetons.empty())
        return 0;
    return mapPos.PosInterneAExterne(FinJetonDansTexteAffiche(noJeton, inclureBlancs), nbk::MapPos::PosFin);
}

void PhraseImpl::DonnePosJetonsDansTexteTexteur(int32_t premier, int32_t dernier, int32_t &debut, int32_t &fin) const
{
    if (jetons.empty()) {
        debut = fin = 0;
        return;
    }
    int32_t const s = DebutJetonDansTexteAffiche(premier);
    int32_t const e = FinJetonDansTexteAffiche(dernier, false);
    if (s == e) {
        debut = fin = mapPos.PosInterneAExterne(s, nbk::MapPos::PosFin);
        return;
    }
    debut = mapPos.PosInterneAExterne(s, nbk::MapPos::PosDebut);
    fin = mapPos.PosInterneAExterne(e, nbk::MapPos::PosFin);
}

void PhraseImpl::DonnePosJetonsDansTexteur(int32_t premier, int32_t dernier, int32_t &debut, int32_t &fin) const
{
    DonnePosJetonsDansTexteTexteur(premier, dernier, debut, fin);
    debut += debutPhDsTexteur;
    fin += debutPhDsTexteur;
}

int32_t PhraseImpl::DonneNoJetonSelonPosDansTexteur(int32_t pos) const
{
    if (jetons.empty())
        return -1;
    int32_t const q = pos - debutPhDsTexteur;
    int32_t const lgT = static_cast<int32_t>(texteTexteur.Longueur());
    if (q < 0 || q > lgT)
        return -1;
    int32_t trouve = -1;
    for (int32_t i = 0; i < NbJetons(); ++i) {
        if (DebutJetonDansTexteTexteur(i) > q)
            break;
        trouve = i;
    }
    if (trouve == NbJetons() - 1 && q == lgT)
        return NbJetons();
    return trouve;
}

int32_t PhraseImpl::DonneNoJetonSelonPosOrigAnalyse(int32_t pos, bool &dedans) const
{
    dedans = false;
    int32_t const lgO = static_cast<int32_t>(texteOrigAnalyse.Longueur());
    if (jetons.empty() || pos < 0 || pos > lgO)
        return -1;
    int32_t trouve = -1;
    for (int32_t i = 0; i < NbJetons(); ++i) {
        if (Jeton(i).posDansTexteOrig > pos)
            break;
        trouve = i;
    }
    if (trouve < 0)
        return -1;
    if (trouve == NbJetons() - 1 && pos >= FinJetonDansTexteOrigAnalyse(trouve, false) &&
        pos > Jeton(trouve).posDansTexteOrig)
        return NbJetons();
    dedans = pos != Jeton(trouve).posDansTexteOrig;
    return trouve;
}

int32_t PhraseImpl::NoJetonPourPosDansTexteAffiche(int32_t pos) const
{
    if (jetons.empty())
        return -1;
    for (int32_t i = NbJetons() - 1; i > 0; --i)
        if (DebutJetonDansTexteAffiche(i) <= pos)
            return i;
    return 0;
}

int32_t PhraseImpl::DebutJetonDansCorrecteur(int32_t noJeton) const
{
    return DebutJetonDansTexteAffiche(noJeton) + DonneDebutPhDsCorrecteur();
}

int32_t PhraseImpl::FinJetonDansCorrecteur(int32_t noJeton, bool inclureBlancs) const
{
    return FinJetonDansTexteAffiche(noJeton, inclureBlancs) + DonneDebutPhDsCorrecteur();
}

int32_t PhraseImpl::DonneDebutJetDsTexteur(int32_t noJeton) const
{
    return DebutJetonDansTexteTexteur(noJeton) + debutPhDsTexteur;
}

int32_t PhraseImpl::DonneFinJetDsTexteur(int32_t noJeton, bool inclureBlancs) const
{
    return FinJetonDansTexteTexteur(noJeton, inclureBlancs) + debutPhDsTexteur;
}

int32_t PhraseImpl::DonneFinPhDsTexteur(bool inclureBlancs) const
{
    return debutPhDsTexteur + (inclureBlancs ? lgTexteurInclBlancs : lgTexteurExclBlancs);
}

int32_t PhraseImpl::DonneFinPhDsCorrecteur(bool inclureBlancs) const
{
    return FinJetonDansTexteAffiche(NbJetons() - 1, inclureBlancs) + DonneDebutPhDsCorrecteur();
}

char16_t PhraseImpl::DonneDernierCarPhrPrec()
{
    return phrasePrec ? phrasePrec->DonneDernierCar() : u'\0';
}

bool PhraseImpl::EstTitre()
{
    if (nbRC < 1 || !enDebutDeParagr || dernierePhraseDuBloc)
        return false;
    char16_t const dernier = DonneDernierCar();
    if (UniCaractere::EstPonctuation(dernier) && dernier != u')')
        return false;
    std::u16string_view const texte = texteTexteur.Chaine().Prete();
    return texte.empty() || !UniCaractere::EstTiretOuTDU(texte.front());
}
