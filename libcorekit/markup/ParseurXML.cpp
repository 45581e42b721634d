#include "libcorekit/markup/ParseurXML.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/markup/Balise.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace exceptions {

ErreurSyntaxe::ErreurSyntaxe() : Exception(UniChaine("L'opération est invalide", UniChaine::kCodageUTF8, -1), UniChaine())
{
}

void LanceErreurSyntaxe()
{
    throw ErreurSyntaxe();
}

} // namespace exceptions

namespace {

bool EstFinDeLigne(unsigned char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

ParseurXML::ParseurXML(FluxEntree *flux, Lecture lecture) : monFlux(flux), maLecture(lecture) {}

ParseurXML::ParseurXML(Lecture lecture) : maLecture(lecture) {}

ParseurXML::~ParseurXML() = default;

bool ParseurXML::Prochain()
{
    InfoBloc bloc = LisBloc();
    monEstBalise = bloc.estBalise;
    monEstCommentaire = bloc.estCommentaire;
    monEstDeclaration = bloc.estDeclaration;
    monTexte = std::move(bloc.texte);
    return !monTexte.EstVide();
}

std::shared_ptr<Element> ParseurXML::DonneElement()
{
    if (!monEstBalise)
        return ConstruitTexte(monTexte);
    if (monEstCommentaire)
        return ConstruitCommentaire(monTexte);
    if (monEstDeclaration)
        return ConstruitDeclaration(monTexte);
    return ConstruitBalise(monTexte);
}

uint64_t ParseurXML::DonnePosition()
{
    return monFlux ? monFlux->DonnePosition() : 0;
}

ChaineN ParseurXML::DonneLigne()
{
    if (!monFlux)
        return ChaineN();
    uint64_t const position = monFlux->DonnePosition();
    monFlux->Positionne(monDebutLigne);
    std::string ligne;
    unsigned char morceau[512];
    for (;;) {
        uint64_t const lu = monFlux->Donne(sizeof morceau, morceau);
        if (lu == 0)
            break;
        auto const fin = std::find_if(morceau, morceau + lu, EstFinDeLigne);
        ligne.append(reinterpret_cast<char const *>(morceau), static_cast<std::size_t>(fin - morceau));
        if (fin != morceau + lu || lu < sizeof morceau)
            break;
    }
    monFlux->Positionne(position);
    return ChaineN(ligne.data(), ChaineN::kCodageUTF8, ligne.size());
}

void ParseurXML::CompteFinsDeLigne(unsigned char const *octets, uint64_t n, uint64_t positionDebut)
{
    for (uint64_t i = 0; i < n; ++i)
        if (EstFinDeLigne(octets[i])) {
            ++monNoLigne;
            monDebutLigne = positionDebut + i + 1;
        }
}

// The position just after the last line end before position, or 0.
uint64_t ParseurXML::DebutDeLigneAvant(uint64_t position)
{
    unsigned char morceau[512];
    uint64_t fin = position;
    while (fin > 0) {
        uint64_t const debut = fin > sizeof morceau ? fin - sizeof morceau : 0;
        monFlux->Positionne(debut);
        uint64_t const lu = monFlux->Donne(fin - debut, morceau);
        for (uint64_t i = lu; i > 0; --i)
            if (EstFinDeLigne(morceau[i - 1]))
                return debut + i;
        fin = debut;
    }
    return 0;
}

uint64_t ParseurXML::Avance(int64_t n, unsigned char *tampon)
{
    if (!monFlux)
        return 0;
    if (n > 0) {
        uint64_t const debut = monFlux->DonnePosition();
        uint64_t const lu = monFlux->Donne(static_cast<uint64_t>(n), tampon);
        CompteFinsDeLigne(tampon, lu, debut);
        return lu;
    }
    uint64_t const position = monFlux->DonnePosition();
    uint64_t const recul = std::min(position, n == 0 ? uint64_t(0) : uint64_t(-(n + 1)) + 1);
    if (recul == 0)
        return 0;
    uint64_t const debut = position - recul;
    bool finRendue = false;
    unsigned char morceau[512];
    monFlux->Positionne(debut);
    for (uint64_t reste = recul; reste > 0;) {
        uint64_t const lu = monFlux->Donne(std::min<uint64_t>(reste, sizeof morceau), morceau);
        if (lu == 0)
            break;
        for (uint64_t i = 0; i < lu; ++i)
            if (EstFinDeLigne(morceau[i])) {
                if (monNoLigne > 1)
                    --monNoLigne;
                finRendue = true;
            }
        reste -= lu;
    }
    // The line now current starts after the last line end before the bytes put
    // back, wherever that is.
    if (finRendue)
        monDebutLigne = DebutDeLigneAvant(debut);
    monFlux->Positionne(debut);
    return 0;
}

ParseurXML::InfoBloc ParseurXML::LisBloc()
{
    InfoBloc info;
    if (!monFlux || monFlux->EstALaFin())
        return info;

    std::string octets;
    bool premier = true;
    bool dansBalise = false;
    bool dansGuillemet = false;
    bool finCommentaire = false;
    unsigned char guillemet = 0;
    unsigned char precedent = 0;
    for (;;) {
        unsigned char c;
        if (Avance(1, &c) != 1)
            break;
        if (premier && c == '<') {
            info.estBalise = true;
            dansBalise = true;
            unsigned char suite[3];
            uint64_t const lu = Avance(3, suite);
            if (lu == 3 && std::memcmp(suite, "!--", 3) == 0) {
                info.estCommentaire = true;
            } else if (lu == 3 && suite[0] == '?') {
                info.estDeclaration = true;
                Avance(-2, nullptr);
            } else if (lu > 0) {
                Avance(-static_cast<int64_t>(lu), nullptr);
            }
        } else if (info.estCommentaire && c == '-') {
            unsigned char suite[2];
            uint64_t const lu = Avance(2, suite);
            if (lu == 2 && suite[0] == '-' && suite[1] == '>') {
                finCommentaire = true;
                dansBalise = false;
                break;
            }
            if (lu > 0)
                Avance(-static_cast<int64_t>(lu), nullptr);
        } else if (!info.estCommentaire && !premier && c == '<' && !dansGuillemet) {
            Avance(-1, nullptr);
            if (info.estBalise && maLecture == Stricte)
                exceptions::LanceErreurSyntaxe();
            info.estBalise = false;
            break;
        }

        if (info.estBalise && c == 0xC2) {
            // A no-break space or another character of U+0080 to U+00BF inside a
            // tag: the block is text, and reading resumes at that byte.
            Avance(-1, nullptr);
            info.estBalise = false;
            break;
        }
        if (c == '>' && !dansGuillemet) {
            if (!info.estBalise && maLecture == Stricte)
                exceptions::LanceErreurSyntaxe();
            dansBalise = false;
            octets.push_back(static_cast<char>(c));
            if (info.estBalise)
                break;
        } else if ((c == '"' || c == '\'') && dansBalise) {
            if (!dansGuillemet) {
                dansGuillemet = true;
                guillemet = c;
            } else if (c == guillemet && precedent != '\\') {
                dansGuillemet = false;
            }
            octets.push_back(static_cast<char>(c));
        } else {
            octets.push_back(static_cast<char>(c));
        }
        precedent = c;
        premier = false;
        if (monFlux->EstALaFin())
            break;
    }

    if (info.estBalise && dansBalise && maLecture == Stricte)
        exceptions::LanceErreurSyntaxe();

    info.texte = ChaineN(octets.data(), ChaineN::kCodageUTF8, octets.size());
    if (finCommentaire)
        info.texte.AjouteFin(u"-->");

    if (info.estBalise && !info.estDeclaration) {
        std::size_t const n = info.texte.Longueur();
        bool const formeDeBalise =
            n > 2 && info.texte[n - 1] == u'>' && !UniCaractere::EstEspace(info.texte[n - 2]);
        if (!formeDeBalise)
            info.estBalise = false;
    }
    return info;
}

std::shared_ptr<Element> ParseurXML::ConstruitBalise(ChaineN const &texte)
{
    return Balise::ConstruitBalise(texte);
}

std::shared_ptr<Element> ParseurXML::ConstruitCommentaire(ChaineN const &texte)
{
    return std::make_shared<Commentaire>(texte);
}

std::shared_ptr<Element> ParseurXML::ConstruitDeclaration(ChaineN const &texte)
{
    std::shared_ptr<Declaration> declaration(new Declaration(texte));
    declaration->ConstruitCorpsInstance(texte);
    return declaration;
}

std::shared_ptr<Element> ParseurXML::ConstruitTexte(ChaineN const &texte)
{
    return std::make_shared<Texte>(texte);
}

} // namespace nbk
