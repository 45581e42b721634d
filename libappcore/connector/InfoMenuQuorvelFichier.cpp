// The menu file: reading it into the current configuration, loading the
// defaults, and writing it back from the lists and flags.

#include "libappcore/connector/InfoMenuQuorvel.h"

#include <cstring>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

// A menu file holds a few dozen short lines; anything far larger is not one
// and is read as no file (the defaults), without loading it.
constexpr qint64 kTailleMaxFichierMenuQuorvel = 1024 * 1024;

constexpr char16_t kNomFichierMenuQuorvel[] = u"ConfigurationMenuQuorvel12";

bool VersionAccepteeMenuQuorvel(UniChaine const &ligne)
{
    int const version = ligne.DonneEntier();
    return version >= 401 && version <= 500;
}

// Pieces made only of white space (a CR left alone by CR CR LF ends) carry no
// entry.
bool EstBlancMenuQuorvel(UniChaine const &piece)
{
    for (char16_t c : piece.Texte())
        if (c != u' ' && c != u'\t' && c != u'\r')
            return false;
    return true;
}

// The group entries of the dictionaries ("D0") and the guides ("G0") as a list
// gives them: whether each is a pop-up, and its level.
struct EntreesGroupesMenu {
    bool popupD0 = false;
    bool popupG0 = false;
    int niveauD0 = 0;
    int niveauG0 = 0;

    void Note(InfoElementMenuQuorvel const &element)
    {
        if (element.code == UniChaine(u"D0")) {
            popupD0 = element.sousMenu;
            niveauD0 = element.niveau;
        } else if (element.code == UniChaine(u"G0")) {
            popupG0 = element.sousMenu;
            niveauG0 = element.niveau;
        }
    }
    // A group entry that is no pop-up sits where its own level says.
    void Applique(int &niveauDictionnaires, int &niveauGuides) const
    {
        if (!popupD0)
            niveauDictionnaires = niveauD0;
        if (!popupG0)
            niveauGuides = niveauG0;
    }
};

} // namespace

UniChaine InfoMenuQuorvel::DonneCheminFichierConfig()
{
    UniChemin chemin = RoutinesConnexionVorlink::DonneDossierUtilisateurVorlink();
    chemin.AjouteComposantChemin(UniChemin(UniChaine(kNomFichierMenuQuorvel)));
    return chemin;
}

UniChaine InfoMenuQuorvel::DonneRepresentation()
{
    QString const chemin = DonneCheminFichierConfig();
    QFileInfo const info(chemin);
    if (!info.isFile() || info.size() > kTailleMaxFichierMenuQuorvel)
        return UniChaine();
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return UniChaine();
    QByteArray const octets = fichier.read(kTailleMaxFichierMenuQuorvel + 1);
    if (octets.size() > kTailleMaxFichierMenuQuorvel)
        return UniChaine();
    return DonneRepresentationDesOctets(octets.constData(), static_cast<int>(octets.size()));
}

UniChaine InfoMenuQuorvel::DonneRepresentationDesOctets(char const *octets, int taille)
{
    if (taille >= 3 && std::memcmp(octets, "\xEF\xBB\xBF", 3) == 0) {
        octets += 3;
        taille -= 3;
    }
    if (taille <= 0)
        return UniChaine();
    // Invalid UTF-8 sequences are dropped.
    UniChaine texte(octets, UniChaine::kCodageUTF8, taille);
    texte.Remplace(UniChaine(u"\r\n"), UniChaine(u"\n"));
    return texte;
}

UniChaine InfoMenuQuorvel::DonneContenuFichier()
{
    return DonneRepresentation();
}

bool InfoMenuQuorvel::MetsListeMenuItem()
{
    elements.clear();
    niveauDictionnaires = 0;
    niveauGuides = 0;
    possedeMenuQuorvel = false;

    std::vector<UniChaine> const pieces = UniChaineJetonise(DonneContenuFichier(), u'\n', false, false);
    if (pieces.empty() || !VersionAccepteeMenuQuorvel(pieces.front()))
        return false;

    bool dicos = false;
    bool guides = false;
    bool toutLu = true;
    EntreesGroupesMenu groupes;
    int correcteur = 0, dicos2 = 0, guides2 = 0, dicos3 = 0, guides3 = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (EstBlancMenuQuorvel(pieces[i]))
            continue;
        bool ok = false;
        InfoElementMenuQuorvel const element = CreeInfoElementMenu(pieces[i], ok);
        if (!ok) {
            // A line cut short or shifted: the file is damaged.
            toutLu = false;
            continue;
        }
        idElementMenuQuorvel const id = ConvertisCmdIdElementMenu(element.code);
        dicos = dicos || id == eIdDictionnaireDernierChoisi;
        guides = guides || id == eIdGuideDernierChoisi;
        elements.push_back(element);
        groupes.Note(element);
        ComptabiliseNbElementsParNiveau(element, correcteur, dicos2, guides2, dicos3, guides3);
    }
    MetsMenusNiveaux(correcteur, dicos2, guides2, dicos3, guides3);
    groupes.Applique(niveauDictionnaires, niveauGuides);
    return dicos && guides && toutLu;
}

void InfoMenuQuorvel::MetsListeMenuItemParDefaut(bool aussiCourant)
{
    if (aussiCourant) {
        elements.clear();
        niveauDictionnaires = 0;
        niveauGuides = 0;
        possedeMenuQuorvel = false;
    }
    elementsParDefaut.clear();
    EntreesGroupesMenu groupes;
    int correcteur = 0, dicos2 = 0, guides2 = 0, dicos3 = 0, guides3 = 0;
    for (UniChaine const &piece : UniChaineJetonise(DonneConfigurationParDefaut(), u'\n', false, false)) {
        bool ok = false;
        InfoElementMenuQuorvel const element = CreeInfoElementMenu(piece, ok);
        if (!ok)
            continue;
        elementsParDefaut.push_back(element);
        if (aussiCourant)
            elements.push_back(element);
        groupes.Note(element);
        ComptabiliseNbElementsParNiveau(element, correcteur, dicos2, guides2, dicos3, guides3);
    }
    if (aussiCourant) {
        MetsMenusNiveaux(correcteur, dicos2, guides2, dicos3, guides3);
        groupes.Applique(niveauDictionnaires, niveauGuides);
    }
}

void InfoMenuQuorvel::MetsAJourListeMenuItem()
{
    MetsListeMenuItemParDefaut(!MetsListeMenuItem());
}

bool InfoMenuQuorvel::MetsAjourMenuInfoQuorvel()
{
    elements.clear();
    int const niveauHaut = possedeMenuQuorvel ? 2 : 1;
    InfoElementMenuQuorvel correcteur = CreeInfoElementMenuParDefaut(eIdCorrecteur);
    if (correcteur.EstValide()) {
        correcteur.niveau = niveauHaut;
        AjouteInfoElementMenu(elements, correcteur);
    }
    for (idElementMenuQuorvel id : listeNiveau1) {
        InfoElementMenuQuorvel e = CreeInfoElementMenuParDefaut(id);
        if (!e.EstValide())
            continue;
        e.niveau = niveauHaut;
        e.visible = true;
        e.sousMenu = id == eIdDictionnaireDernierChoisi ? dicosSousMenu
                     : id == eIdGuideDernierChoisi      ? guidesSousMenu
                                                        : false;
        AjouteInfoElementMenu(elements, e);
    }
    for (idElementMenuQuorvel id : listeDictionnaires) {
        InfoElementMenuQuorvel e = CreeInfoElementMenuParDefaut(id);
        if (!e.EstValide())
            continue;
        e.niveau = niveauHaut + 1;
        e.visible = dicosSousMenu;
        AjouteInfoElementMenu(elements, e);
    }
    for (idElementMenuQuorvel id : listeGuides) {
        InfoElementMenuQuorvel e = CreeInfoElementMenuParDefaut(id);
        if (!e.EstValide())
            continue;
        e.niveau = niveauHaut + 1;
        e.visible = guidesSousMenu;
        AjouteInfoElementMenu(elements, e);
    }

    UniChaine const chemin = DonneCheminFichierConfig();
    UniChaine dossier = chemin;
    RoutinesRepertoire::EnleveNomFichierDuRepertoire(dossier);
    if (!RoutinesRepertoire::RepertoireExiste(dossier))
        RoutinesRepertoire::CreeRepertoire(UniChemin(dossier));

    // The whole text first, then one replacement of the file: the other
    // programs that read it never see it half-written, and a failure leaves the
    // old file.
    QByteArray octets("\xEF\xBB\xBF"
                      "401\r\n");
    auto ecrisLigne = [&octets, this](InfoElementMenuQuorvel const &e, InfoElementMenuQuorvel const &textes) {
        UniChaine ligne = DonneRepresentationInfosElementMenu(e.niveau, e.visible, textes.libelle,
                                                              textes.description, e.parent, e.sousMenu, e.code);
        ligne += UniChaine(u"/\r\n");
        octets.append(ligne.PreteUTF8());
    };
    for (InfoElementMenuQuorvel const &e : elements) {
        InfoElementMenuQuorvel parDefaut;
        if (DonneInfoElementParDefaut(e.code, parDefaut))
            ecrisLigne(e, parDefaut);
    }
    for (InfoElementMenuQuorvel const &d : elementsParDefaut)
        if (!DonneInfoElementEstDsListe(d, elements))
            ecrisLigne(d, d);

    // Unbuffered: a short write (a full disk, a size limit) shows here, where a
    // buffered one could be committed cut short.
    QSaveFile fichier(static_cast<QString>(chemin));
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (fichier.write(octets) != octets.size()) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}
