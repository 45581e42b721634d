#include "libparlance/corrector/PhraseImpl.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniCaractere.h"

Phrase::~Phrase() = default;

PhraseImpl::PhraseImpl() = default;

PhraseImpl::~PhraseImpl() = default;

JetonPhrase const &PhraseImpl::Jeton(int32_t noJeton) const
{
    int64_t const nb = static_cast<int64_t>(jetons.size());
    if (noJeton < 0 || noJeton >= nb)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(static_cast<int64_t>(noJeton)), 0,
                                             static_cast<uint64_t>(nb - 1));
    return jetons[static_cast<std::size_t>(noJeton)];
}

namespace {

uint32_t Bits(uint32_t mot, unsigned premier, unsigned nombre)
{
    return (mot >> premier) & ((uint32_t(1) << nombre) - 1);
}

} // namespace

eLangue PhraseImpl::DonneLangueJeton(int32_t noJeton) const
{
    return static_cast<eLangue>(Bits(Jeton(noJeton).attributs, 0, 3));
}

eAlphabet PhraseImpl::DonneAlphabet(int32_t noJeton) const
{
    return static_cast<eAlphabet>(Bits(Jeton(noJeton).attributs, 3, 2));
}

bool PhraseImpl::EstJetonExtra(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).attributs, 5, 1) != 0;
}

bool PhraseImpl::DonneBlancsIncluentRC(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).attributs, 6, 1) != 0;
}

eTypeEspace PhraseImpl::DonneTypeEspaceOrig(int32_t noJeton) const
{
    return static_cast<eTypeEspace>(Bits(Jeton(noJeton).attributs, 7, 2));
}

bool PhraseImpl::DonneBlancsContiennentInvisibles(int32_t noJeton) const
{
    return Bits(Jeton(noJeton).attributs, 9, 1) != 0;
}

int32_t PhraseImpl::DonneNbBlancsOrig(int32_t noJeton) const
{
    return static_cast<int32_t>(Bits(Jeton(noJeton).attributs, 10, 7));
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
    return Bits(Jeton(noJeton).jumeau, 11, 6);
}

bool PhraseImpl::EstCaractereEnItalique(int32_t noJeton, uint32_t masque) const
{
    uint32_t const m = masque & kMasqueAttributsStyle;
    return (DonneAttributsStyle(noJeton) & m) != m;
}

bool PhraseImpl::IgnoreAnalyse(int32_t noJeton) const
{
    return (DonneAttributsStyle(noJeton) & kStyleIgnoreAnalyse) != 0;
}

uint16_t PhraseImpl::PosDansTexteOrigAnalyse(int32_t noJeton) const
{
    return Jeton(noJeton).posDansTexteOrig;
}

uint16_t PhraseImpl::LgJetonDansTexteOrigAnalyse(int32_t noJeton) const
{
    return Jeton(noJeton).lgDansTexteOrig;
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
