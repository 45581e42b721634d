// The program's style sheets and scripts put into the head of every article,
// and the newer versions of them that the complements server may offer.

#include <cstring>
#include <iostream>

#include <QFile>

#include "libarticleparser/encyclopedia/ArticleParserInterne.h"

namespace articleparser {
namespace {

UniChaine FichierDe(UniChaine const &dossier, char16_t const *nom)
{
    // An unknown folder has to stop here: joined to an empty one, the name would become
    // "/brenmarWiki.css", a path at the root of the disk.
    if (dossier.EstVide())
        return {};
    return LitFichierTexteUtf8(UniChemin(UniChaine(QString(dossier) + u'/' + QString::fromUtf16(nom))));
}

// Each row pairs a type, "1" for a style sheet or "2" for a script, with a file name.
// DonneComplementsEnLigne uses the name twice, after the server's base address and inside the
// dictionaries folder, so a file must bear the same name in both places.
char16_t const *const kComplements[][2] = {{u"1", u"brenmarWiki.css"},
                                           {u"1", u"brenmarImageWiki.css"},
                                           {u"1", u"brenmarWiki_windows.css"},
                                           {u"2", u"brenmarWiki.js"}};

// The address as it goes into a message: at most 2,048 characters.
std::string AdressePourMessage(char const *adresse)
{
    QString texte = QString(LisTexteUtf8(adresse));
    if (texte.size() > 2048)
        texte.truncate(2048);
    return texte.toStdString();
}

} // namespace

// A file that cannot be opened and an empty file give the same empty text, so callers join the
// results without testing them and an absent file simply adds nothing.
UniChaine LitFichierTexteUtf8(UniChemin const &chemin)
{
    QFile fichier{QString(chemin)};
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return UniChaine(QString::fromUtf8(fichier.readAll()));
}

void ChargeStylesEtScripts()
{
    EtatArticleParser &etat = Etat();
    UniChaine const dictionnaires = DonneDossierDictionnaires();
    UniChaine const affichage = DonneDossierAffichageDictionnaires();
    // The Windows sheet comes second so that, between rules of equal weight, its own win in the
    // cascade.
    etat.styleprincipal = FichierDe(dictionnaires, u"brenmarWiki.css") + FichierDe(dictionnaires, u"brenmarWiki_windows.css");
    // The work-page script of the display folder is this program's
    // "quorvel_ouvrage.js".
    etat.scriptPage = FichierDe(dictionnaires, u"brenmarWiki.js") + FichierDe(affichage, u"quorvel_ouvrage.js");
    // This must be filled before ComposeBlocEnTete runs, which reads the selection scripts from
    // the state and not from its parameters.
    etat.scriptSelection = FichierDe(affichage, u"coordonnees.js") +
                           FichierDe(affichage, u"dicosquorvel_miseAJourSelection.js") +
                           FichierDe(affichage, u"dicosquorvel_selectionneSurClic.js");
    etat.styleImage = FichierDe(dictionnaires, u"brenmarImageWiki.css");
    ComposeBlocEnTete(etat.styleprincipal, etat.scriptPage);
}

// Style and script are parameters while the selection scripts come from the state, so
// MetsComplementsEnLigne can replace the first two and keep the third. The block ends with its own
// closing head tag because it takes the place of the page's. Both stored forms are set together;
// the UTF-8 one spares a conversion for each page.
void ComposeBlocEnTete(UniChaine const &style, UniChaine const &script)
{
    EtatArticleParser &etat = Etat();
    QString bloc;
    bloc += QStringLiteral("  <style>\n");
    bloc += QString(style);
    bloc += QStringLiteral("\t</style>\n");
    bloc += QStringLiteral("\t<script type=\"text/javascript\">\n//<![CDATA[\n");
    bloc += QString(etat.scriptSelection);
    bloc += QString(script);
    bloc += QStringLiteral("\t//]]>\n</script>\n");
    bloc += QStringLiteral("\t<meta content=\"initial-scale=1.0\" name=\"viewport\"/>\n");
    bloc += QStringLiteral("  </head>\n");
    etat.blocEnTete = UniChaine(bloc);
    etat.blocEnTeteUtf8 = bloc.toUtf8();
}

// Gives a new[] array that the caller must release with delete[], or null when the page is null or
// lacks either tag. The tags are compared exactly: one in capitals or with attributes is not
// found.
char *InsereBlocEnTete(PoigneeArticleParser *, char const *page, char const *adresse)
{
    std::size_t const taille = page == nullptr ? 0 : std::strlen(page);
    std::string_view const octets(page == nullptr ? "" : page, taille);
    // Both tags are ASCII: found in the bytes, they are where the text has them.
    std::size_t const tete = octets.find("<head>");
    if (tete == std::string_view::npos) {
        std::cerr << "Impossible de trouver la balise <head> \u00E0 l'adresse: " << AdressePourMessage(adresse)
                  << std::endl;
        return nullptr;
    }
    // Searching from the opening tag ignores a closing one that stands earlier in the page.
    std::size_t const fin = octets.find("</head>", tete);
    if (fin == std::string_view::npos) {
        std::cerr << "Impossible de trouver la balise </head> \u00E0 l'adresse: " << AdressePourMessage(adresse)
                  << std::endl;
        return nullptr;
    }
    QByteArray const &bloc = Etat().blocEnTeteUtf8;
    if (!EstUtf8Valide(octets.data(), octets.size())) {
        // Ill-formed bytes are read as the text reader reads them, so that
        // the caller always gets well-formed UTF-8 back.
        QString texte = QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()));
        // Replacing bad bytes changes lengths, and the text counts UTF-16 units, so the byte
        // offsets found above do not apply here and both tags are searched again.
        qsizetype const t = texte.indexOf(QStringLiteral("<head>"));
        qsizetype const f = texte.indexOf(QStringLiteral("</head>"), t);
        texte.replace(f, 7, QString::fromUtf8(bloc));
        return NouveauTexteUtf8(texte.toUtf8());
    }
    // 7 is the length of the closing tag that the block replaces. For a 13-byte page made of the
    // two tags alone and a block of 100 bytes, fin is 6, total is 106 and the last copy moves 13 -
    // 6 - 7 = 0 bytes.
    std::size_t const total = taille - 7 + static_cast<std::size_t>(bloc.size());
    auto *resultat = new char[total + 1];
    std::memcpy(resultat, octets.data(), fin);
    std::memcpy(resultat + fin, bloc.constData(), static_cast<std::size_t>(bloc.size()));
    std::memcpy(resultat + fin + bloc.size(), octets.data() + fin + 7, taille - fin - 7);
    resultat[total] = '\0';
    return resultat;
}

UniChaine DonneAdresseBaseComplements()
{
    HotesEncyclopedie const &hotes = Hotes();
    if (hotes.complements.EstVide())
        return {};
    // The final "/" lets a file name be appended directly, and keeps the prefix test in
    // MetsComplementsEnLigne from accepting a longer host name that merely starts the same way.
    UniChaine base = UniChaine(u"https://") + hotes.complements + UniChaine(u"/Q11/Wikipedia/");
    if (RoutinesGenerales::DonneEstMachineDeTest())
        base += UniChaine(u"test/");
    return base;
}

std::vector<ComplementEnLigne> DonneComplementsEnLigne(PoigneeArticleParser *)
{
    UniChaine const base = DonneAdresseBaseComplements();
    UniChaine const dictionnaires = DonneDossierDictionnaires();
    std::vector<ComplementEnLigne> liste;
    for (auto const &complement : kComplements) {
        ComplementEnLigne element;
        element.type = complement[0][0] == u'1' ? 1 : 2;
        // Without a complements server the caller keeps the installed copies.
        if (!base.EstVide())
            element.adresse = base + UniChaine(complement[1]);
        element.contenuLocal = FichierDe(dictionnaires, complement[1]);
        liste.push_back(std::move(element));
    }
    return liste;
}

void MetsComplementsEnLigne(PoigneeArticleParser *, std::vector<ComplementEnLigne> const &liste)
{
    EtatArticleParser &etat = Etat();
    UniChaine const base = DonneAdresseBaseComplements();
    UniChaine style;
    UniChaine scripts;
    for (ComplementEnLigne const &element : liste) {
        if (element.type != 1 && element.type != 2)
            continue;
        // Only what comes from the configured server, as well-formed text of a
        // sensible size, replaces the program's own sheets and scripts.
        QByteArray const contenu = QString(element.contenu).toUtf8();
        // The limit, 1,048,576 bytes inclusive, applies to the UTF-8 form. Validity is tested on
        // the original text, since the conversion has already turned lone surrogates into U+FFFD
        // and would hide them.
        bool const deConfiance = !base.EstVide() && element.adresse.CommencePar(base) &&
                                 static_cast<std::size_t>(contenu.size()) <= kTailleMaxComplement &&
                                 QString(element.contenu).isValidUtf16();
        if (!deConfiance) {
            qWarning().noquote() << "libarticleparser: complement skipped:" << QString(element.adresse).left(2048);
            continue;
        }
        if (element.type == 2) {
            scripts += element.contenu;
        } else if (element.adresse.TerminePar(UniChaine(u"brenmarImageWiki.css")) ||
                   element.adresse.TerminePar(UniChaine(u"brenmarImageWiki_ios_regulier.css"))) {
            // The image sheet goes straight to the state: it is not part of the head block, and a
            // later one in the list replaces an earlier one.
            etat.styleImage = element.contenu;
        } else {
            style += element.contenu;
        }
    }
    // Composed once, after the loop, so that several sheets or scripts are joined in the order of
    // the list.
    ComposeBlocEnTete(style, scripts);
}

} // namespace articleparser
