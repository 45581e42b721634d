// Highlighting the headword in the definitions article: what to highlight
// (texts, positions, the locution), the three rules the writers apply to a
// definition, a title wording and any other text, and the tests on locutions
// and senses.

#include <QString>
#include <QXmlStreamReader>

#include <optional>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libcorekit/markup/TexteXMLValide.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// The characters XML cannot carry: controls other than tab, line feed and
// carriage return, U+FFFE and U+FFFF, and unpaired surrogates (replaced).
UniChaine CaracteresPermis(UniChaine const &texte)
{
    return UniChaine(TexteXMLValide(texte.Texte()));
}

// Whether the inline markup of a text nests well, so that it can be kept;
// references are left to the escaping and do not count here.
bool BalisageBienForme(UniChaine const &texte)
{
    std::u16string const &t = texte.Texte();
    if (t.find(u'<') == std::u16string::npos)
        return true;
    QString essai(QStringLiteral("<r>"));
    for (char16_t const c : t) {
        if (c == u'&')
            essai += QStringLiteral("&amp;");
        else
            essai += QChar(c);
    }
    essai += QStringLiteral("</r>");
    QXmlStreamReader lecteur(essai);
    while (!lecteur.atEnd())
        lecteur.readNext();
    return !lecteur.hasError();
}

} // namespace

bool Impl::BalisageConserve(UniChaine const &texte)
{
    return BalisageBienForme(texte);
}

// ---- What to highlight ----

void Impl::MetsChaineASurligner(UniChaine chaine)
{
    XMLGenerateurOuvrageImpl::MetsChaineASurligner(chaine);
}

void Impl::MetsLocutionASurligner(UniChaine locution)
{
    locutionASurligner = std::move(locution);
}

void Impl::MetsLocutionASurlignerAvecFragmentEncoday(UniChaine const &fragment)
{
    std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
    if (id && id->Type() == 3)
        noVarSynASurligner = static_cast<int32_t>(id->NoMot());
}

void Impl::MetsPositionsASurligner(std::set<PositionSurlignementDef> const &positions)
{
    if (&positions != &positionsASurligner)
        positionsASurligner = positions;
}

void Impl::MetsPositionASurligner(PositionSurlignementDef const &position)
{
    positionsASurligner = {position};
}

void Impl::MetsVedetteASurligner(InterfaceRovavo *interface, InterfaceRovavo_MotResultat *mot)
{
    MetsVedettesASurligner(interface, {mot});
}

void Impl::MetsVedettesASurligner(InterfaceRovavo *interface, std::list<InterfaceRovavo_MotResultat *> const &mots)
{
    ListeTextesASurligner textes;
    TrouveVedettesASurligner(interface, mots, textes, kSurlignementMarque);
    for (auto const &t : textes)
        MetsChainesASurligner(t.second);
}

void Impl::MetsVedetteACacher(InterfaceRovavo *interface, InterfaceRovavo_MotResultat *mot)
{
    MetsVedettesACacher(interface, {mot});
}

void Impl::MetsVedettesACacher(InterfaceRovavo *interface, std::list<InterfaceRovavo_MotResultat *> const &mots)
{
    ListeTextesASurligner textes;
    TrouveVedettesASurligner(interface, mots, textes, kSurlignementMasque);
    for (auto const &t : textes)
        MetsChainesACacher(t.second);
}

// ---- The rules of the writers ----

void Impl::SurligneTextePropre(UniChaine const &texte, UniChaine &sortie, bool surligner, bool toutSurligner,
                               int32_t *nbMots, int32_t *nbEtoiles) const
{
    // The dictionaries' inline markup is kept when it nests well; any other
    // text is written as text.
    UniChaine const propre = CaracteresPermis(texte);
    SurligneVedette(propre, sortie, CompteMots, !BalisageBienForme(propre), surligner, toutSurligner, nbMots,
                    nbEtoiles);
}

bool Impl::PositionCouranteASurligner(int32_t type) const
{
    // Every wording of the current locution counts: a title of two wordings
    // has taken two numbers.
    for (int32_t i = indexLocutionCourante; i <= compteurLocutions; ++i)
        if (positionsASurligner.count({type, i, compteurDefinitions, dansLocution}))
            return true;
    return false;
}

void Impl::SurligneVedetteDansDefOuDefLoc(UniChaine const &texte, UniChaine &sortie, int32_t *nbMots,
                                          int32_t *nbEtoiles) const
{
    int32_t const n = DonneNbDef(optionsDefinition & kOptionDocumentComplet);
    bool const plusieurs = n > 1 || typeContenuCourant == tcDefinitionsDevinerMot;
    bool surligner = plusieurs;
    bool tout = false;
    if (!positionsASurligner.empty()) {
        surligner = plusieurs && PositionCouranteASurligner(1);
        tout = n > 1 && PreteChainesSurlignees().empty();
    }
    SurligneTextePropre(texte, sortie, surligner, tout, nbMots, nbEtoiles);
}

void Impl::SurligneVedetteDansEntree(UniChaine const &texte, UniChaine &sortie) const
{
    bool const surligner = positionsASurligner.empty() || PositionCouranteASurligner(2);
    SurligneTextePropre(texte, sortie, surligner, false, nullptr, nullptr);
}

void Impl::SurligneVedetteExterieurDefOuLoc(UniChaine const &texte, UniChaine &sortie) const
{
    SurligneTextePropre(texte, sortie, positionsASurligner.empty(), false, nullptr, nullptr);
}

UniChaine Impl::TexteDefinition(UniChaine const &texte, int32_t *nbMots, int32_t *nbEtoiles) const
{
    UniChaine sortie;
    SurligneVedetteDansDefOuDefLoc(texte, sortie, nbMots, nbEtoiles);
    return sortie;
}

UniChaine Impl::TexteEntree(UniChaine const &texte) const
{
    UniChaine sortie;
    SurligneVedetteDansEntree(texte, sortie);
    return sortie;
}

UniChaine Impl::TexteSurligne(UniChaine const &texte) const
{
    UniChaine sortie;
    SurligneVedetteExterieurDefOuLoc(texte, sortie);
    return sortie;
}

// ---- The locution and the senses to highlight ----

bool Impl::EstVarianteASurligner(UniChaine const &texte, int32_t numero) const
{
    if (!locutionASurligner.EstVide() && !texte.EstVide()) {
        if (texte.Egal(locutionASurligner, UniChaine::kMalgrayCasse))
            return true;
        // The wording with one more character (a final "s", a full stop).
        if (texte.Longueur() == locutionASurligner.Longueur() + 1 &&
            texte.SousChaine(0, locutionASurligner.Longueur()).Egal(locutionASurligner, UniChaine::kMalgrayCasse))
            return true;
    }
    if (!texte.EstVide() && EstLocutionASurlignerSelonLangue(texte))
        return true;
    // Variant numbers are word numbers: 0 names none.
    return noVarSynASurligner != 0 && numero == noVarSynASurligner;
}

bool Impl::TitreContientMaLocASurligner(Locution const *locution) const
{
    if (!locution)
        return false;
    for (GroupeVariantesSynonymiques const &groupe : locution->groupesVarSyn)
        for (GroupeVariantesSynonymiques::Entree const &v : groupe.variantes)
            if (EstVarianteASurligner(v.texte, v.numero))
                return true;
    return false;
}

bool Impl::ContientMaLocASurligner(std::list<Locution const *> const &locutions) const
{
    for (Locution const *l : locutions)
        if (TitreContientMaLocASurligner(l))
            return true;
    return false;
}

bool Impl::ContientMaLocASurligner(std::list<std::unique_ptr<Locution>> const &locutions) const
{
    for (auto const &l : locutions)
        if (TitreContientMaLocASurligner(l.get()))
            return true;
    return false;
}

void Impl::EcritTexteSurligneEntier(UniChaine const &texte)
{
    int32_t &compteur = PreteCompteurSurlignement();
    if (compteur == 0)
        PreteXML() += kAncrePremierSurlignement;
    ++compteur;
    GenereDebutSurlignay();
    UniChaine propre;
    SurligneTextePropre(texte, propre, false, false, nullptr, nullptr);
    PreteXML() += propre;
    GenereFinSurlignay();
}

bool Impl::LocsSuperSensContiennentMaLocASurligner(std::list<std::unique_ptr<Locution>>::const_iterator &courant,
                                                   std::list<std::unique_ptr<Locution>>::const_iterator const &fin) const
{
    if (courant == fin)
        return false;
    for (auto it = std::next(courant); it != fin; ++it) {
        if ((*it)->EstEntete())
            break;
        if (TitreContientMaLocASurligner(it->get()))
            return true;
    }
    return false;
}

bool Impl::DoitAfficherSeulementSensSurlignes() const
{
    for (PositionSurlignementDef const &p : positionsASurligner)
        if (p.type == 3)
            return true;
    return false;
}

bool Impl::Niveau::ContientSensASurligner(std::set<XMLGenerateurDefinitions::_typPositionSurlignement> const &positions) const
{
    // Walked with a stack of its own: a chain of sub-levels as deep as a file
    // allows cannot exhaust the thread's.
    std::vector<Niveau const *> pile{this};
    while (!pile.empty()) {
        Niveau const *n = pile.back();
        pile.pop_back();
        if (!n->estSuperSens) {
            int32_t const sens = n->estAnnotation ? n->idSensAnnote : static_cast<int32_t>(n->idSens);
            if (positions.count({3, -1, sens, false}))
                return true;
        }
        for (auto it = n->sousNiveaux.rbegin(); it != n->sousNiveaux.rend(); ++it)
            pile.push_back(it->get());
    }
    return false;
}
