/*
 * Keeps a sorted table of named theme values and substitutes them into style sheet text. The
 * constructor lays in the constant defaults, then the system colours, and AjouterVariable may add
 * to or replace any of them afterwards. AppliquerVariable sets the output limit and starts
 * Developpe, which looks names up with DonneValeur and calls itself on each value it inserts.
 * DonneCouleur uses the same substitution before it parses a colour, so a variable may simply name
 * another one. Values are stored unexpanded, so a replaced variable shows in the next substitution
 * of whatever refers to it.
 */
#include "libguikit/core/ThemesQt.h"

#include <QGuiApplication>
#include <QStringList>

#include <iterator>

namespace {

// Both pointers refer to string literals, which live as long as the program; the constructor makes
// QString copies of them.
struct ValeurDefaut {
    char16_t const *nom;
    char16_t const *valeur;
};

// The defaults, in the order in which the table lays them in.
constexpr ValeurDefaut kDefauts[] = {
    {u"couleurAccentBoutonSelectionner", u"rgba(86,177,233,255)"},
    {u"couleurAccentRechercheALaFrappe", u"rgba(224,224,224,255)"},
    {u"couleurAccentDictionnaires", u"rgba(107,190,70,255)"},
    {u"couleurAccentGuides", u"rgba(251,169,24,255)"},
    {u"couleurSeparateur", u"rgba(220,220,220,255)"},
    {u"couleurBordure", u"rgba(220,220,220,255)"},
    {u"couleurBordureAlternateQTreeView", u"rgba(222,222,222,255)"},
    {u"couleurBordureGeneral", u"rgba(153,153,153,255)"},
    {u"couleurBordureGui", u"rgba(187,187,187,255)"},
    {u"couleurBordureQTreeView", u"rgba(112,192,231,255)"},
    {u"couleurBordureBoutonTransparentSelectionnay", u"rgba(210,210,210,255)"},
    {u"couleurErreurLineEdit", u"rgba(238,0,0,255)"},
    {u"couleurFondBoutonTransparentSelectionnay", u"rgba(217,217,217,255)"},
    {u"couleurFondBoutonTransparentFavorisHover", u"rgba(230,230,230,255)"},
    {u"couleurFondAlternateQTreeView", u"rgba(222,222,222,178)"},
    {u"couleurFondBarre", u"rgba(255,255,255,255)"},
    {u"couleurFondBarreDictionnaireGuide", u"rgba(59,82,129,255)"},
    {u"couleurFondBlanc", u"rgba(255,255,255,255)"},
    {u"couleurFondBoutonHover", u"rgba(230,230,230,255)"},
    {u"couleurFondGris", u"rgba(249,249,249,255)"},
    {u"couleurFondMoinsBlanc", u"rgba(250,250,250,255)"},
    {u"couleurFondQPushButton", u"rgba(123,196,238,255)"},
    {u"couleurFondBoutonTransparentHover", u"rgba(229,243,255,255)"},
    {u"couleurFondQTreeView", u"rgba(225,241,250,178)"},
    {u"couleurTexteBoutonClicker", u"rgba(255,255,255,255)"},
    {u"couleurTexteDeBase", u"rgba(0,0,0,255)"},
    {u"couleurTexteFoncee", u"rgba(102,102,102,255)"},
    {u"couleurTexteGris", u"rgba(128,128,128,255)"},
    {u"couleurTexteHomographe", u"rgba(81,154,240,255)"},
    {u"couleurTexteInversee", u"rgba(255,255,255,255)"},
    {u"couleurTexteBarreStats", u"rgba(121,121,121,255)"},
    {u"couleurTexteLien", u"rgba(24,126,188,255)"},
    {u"couleurItemMenuActifSelectionnay", u"rgba(144,200,246,255)"},
    {u"couleurPrismeCorrLing", u"rgba(212,108,101,255)"},
    {u"couleurPrismeCorrTypo", u"rgba(230,184,66,255)"},
    {u"couleurPrismeCorrStyle", u"rgba(14,165,230,255)"},
    {u"couleurPrismeCorrRevision", u"rgba(212,212,212,255)"},
    {u"CouleurSelectionDefautCorrecteur", u"rgba(138,197,255,255)"},
    {u"CouleurFondBoutonSelectionnay", u"rgba(204,232,255,255)"},
    {u"couleurFondElementSelectionnayQTreeView", u"rgba(196,226,255,178)"},
    {u"couleurFondElementSelectionnayPasFocusQTreeView", u"rgba(196,226,255,100)"},
    {u"couleurBordureElementSelectionnayPasFocusQTreeView", u"rgba(196,226,255,125)"},
    {u"couleurSurlignesDefautPrefs", u"rgba(253,255,154,255)"},
    {u"CouleurSurligneSecDefautPrefs", u"rgba(255,166,0,255)"},
    {u"couleurCorrPhraseInactive", u"rgba(128,128,128,255)"},
    {u"couleurCorrPhrasePasAnalysee", u"rgba(187,187,187,255)"},
    {u"couleurCorrPhraseDefault", u"rgba(0,0,0,255)"},
    {u"couleurCorrSouligneRouge", u"rgba(229,1,0,255)"},
    {u"couleurCorrSouligneViolet", u"rgba(180,29,216,255)"},
    {u"couleurCorrSouligneVert", u"rgba(48,201,104,255)"},
    {u"couleurListDetectSouligneVert", u"rgba(193,235,193,255)"},
    {u"couleurCorrSouligneBleuAlerte", u"rgba(82,104,164,255)"},
    {u"couleurCorrSouligneBleu", u"rgba(51,51,255,255)"},
    {u"couleurListDetectSouligneBleu", u"rgba(170,187,247,255)"},
    {u"couleurCorrSouligneOrange", u"rgba(255,166,0,255)"},
    {u"couleurCorrSouligneGris", u"rgba(170,170,170,255)"},
    {u"couleurCorrSouligneNoir", u"rgba(0,0,0,255)"},
    {u"couleurReformulationSouligneBleu", u"rgba(49,140,231,191)"},
    {u"couleurConjugaisonTapee", u"rgba(223,116,25,255)"},
    {u"couleurEtiquettesSelectionner", u"rgba(157,157,157,255)"},
    {u"couleurEtiquettesSourisParDessus", u"rgba(211,211,211,255)"},
    {u"couleurHistogrammeAxe", u"rgba(0,0,0,255)"},
    {u"couleurHistogrammeBordureBande", u"rgba(0,0,0,0)"},
    {u"policeTitre", u"\"Segoe UI Semibold\""},
    {u"tailleTitre", u"26px"},
    {u"rayonBordureBouton", u"3px"},
};
// Adding or removing a default breaks the build until this count is changed with it.
static_assert(std::size(kDefauts) == 66);

// The characters that end a variable's name.
bool TermineNom(QChar c)
{
    // Anything not listed belongs to the name, including ".", ":", quotes and "@" itself:
    // "@rayonBordureBouton;" ends at the semicolon, but "@a:b" asks for a variable called "a:b".
    switch (c.unicode()) {
    case u';':
    case u',':
    case u')':
    case u'[':
    case u']':
    case u'{':
    case u'}':
        return true;
    default:
        return c.isSpace();
    }
}

QString TexteRgba(QColor const &c)
{
    // Same form as the defaults, and the form DonneCouleur reads back: opaque red gives
    // "rgba(255,0,0,255)".
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

// Owned here: Instance creates the object and DetruisToi deletes it, after which pointers obtained
// earlier from Instance must not be used.
ThemesQt *ThemesQt::instanceUnique = nullptr;

ThemesQt::ThemesQt() : prefixe(QStringLiteral("@"))
{
    // emplace keeps the first value when a name occurs twice, unlike AjouterVariable, where the
    // last one wins.
    for (ValeurDefaut const &d : kDefauts)
        variables.emplace(QString::fromUtf16(d.nom), QString::fromUtf16(d.valeur));
    CouleursSysteme const systeme = DonneCouleursSysteme();
    AjouterVariable(QStringLiteral("couleurTexteSysteme"), systeme.texte);
    AjouterVariable(QStringLiteral("couleurTexteSelectionnerSysteme"), systeme.texteSelectionne);
    AjouterVariable(QStringLiteral("couleurSelectionSysteme"), systeme.selection);
    AjouterVariable(QStringLiteral("couleurAccentSysteme"), systeme.accent);
}

ThemesQt::ThemesQt(ThemesQt const &autre) = default;

// The prefix is copied, not moved, so the source keeps its marker and can be filled again.
ThemesQt::ThemesQt(ThemesQt &&autre) noexcept : prefixe(autre.prefixe), variables(std::move(autre.variables))
{
    // A moved-from map is valid but its content is unspecified; clearing it makes the source's
    // table surely empty.
    autre.variables.clear();
}

ThemesQt &ThemesQt::operator=(ThemesQt const &autre) = default;

ThemesQt &ThemesQt::operator=(ThemesQt &&autre) noexcept
{
    // Without this test, assigning an object to itself would end in clear() and lose its table.
    if (this != &autre) {
        prefixe = autre.prefixe;
        variables = std::move(autre.variables);
        autre.variables.clear();
    }
    return *this;
}

ThemesQt::~ThemesQt() = default;

ThemesQt *ThemesQt::Instance()
{
    if (instanceUnique == nullptr)
        instanceUnique = new ThemesQt();
    return instanceUnique;
}

void ThemesQt::DetruisToi()
{
    delete instanceUnique;
    // Reset to null so that the next Instance call builds a new table instead of returning the
    // deleted one.
    instanceUnique = nullptr;
}

ThemesQt::CouleursSysteme ThemesQt::DonneCouleursSysteme()
{
    // The cast also gives null when there is no application object at all, so this works before
    // one is created.
    QPalette const palette = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                                 ? QGuiApplication::palette()
                                 : QPalette();
    // Forces full opacity: a half-transparent highlight in the palette would otherwise be stored
    // with its alpha.
    auto opaque = [](QColor c) {
        c.setAlpha(255);
        return c;
    };
    CouleursSysteme c;
    c.texte = opaque(palette.color(QPalette::Active, QPalette::WindowText));
    c.texteSelectionne = opaque(palette.color(QPalette::Active, QPalette::HighlightedText));
    c.selection = opaque(palette.color(QPalette::Active, QPalette::Highlight));
    c.accent = DonneCouleurAccent(QPalette());
    return c;
}

QColor ThemesQt::DonneCouleurAccent(QPalette const &palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

void ThemesQt::AjouterVariable(QString const &nom, QString const &valeur)
{
    // Replacing assigns to the existing entry, so a pointer from DonneValeur stays valid and then
    // shows the new value.
    variables.insert_or_assign(nom, valeur);
}

void ThemesQt::AjouterVariable(QString const &nom, QColor const &couleur)
{
    AjouterVariable(nom, TexteRgba(couleur));
}

QString const *ThemesQt::DonneValeur(QStringView nom) const
{
    // The transparent comparator lets find take the view directly, without building a QString. The
    // returned pointer is into the map and remains valid while other names are added; clearing,
    // moving into or destroying the table ends it.
    auto const it = variables.find(nom);
    return it == variables.end() ? nullptr : &it->second;
}

// One pass over the text into the output: each reference to a variable is
// replaced by its value, itself expanded one level deeper. An unknown name is
// copied as it stands from its "@" and the scan goes on just after the "@", so
// that a reference inside an unknown name ("@x@couleurBordure") is still found.
void ThemesQt::Developpe(QStringView texte, int profondeur, qsizetype limite, QString &sortie) const
{
    // Only the first character of the prefix serves as the marker, with "@" standing in for an
    // empty prefix.
    QChar const marque = prefixe.isEmpty() ? QChar(u'@') : prefixe.front();
    qsizetype const n = texte.size();
    qsizetype p = 0;
    while (p < n) {
        qsizetype const a = texte.indexOf(marque, p);
        if (a < 0)
            break;
        // In "border: 1px solid @couleurBordure;" the marker is at 18 and the name ends at 33, on
        // the semicolon. The 18 units before the marker are copied, then the value, and the scan
        // resumes at 33, so the semicolon is copied with the text that follows.
        sortie.append(texte.mid(p, a - p));
        qsizetype fin = a + 1;
        while (fin < n && !TermineNom(texte[fin]))
            ++fin;
        QString const *valeur = nullptr;
        // The caller's text is at depth 0. With a variable a whose value is "@a", depths 0 to 7
        // each open the value again; depth 8 looks nothing up and writes "@a", which ends the
        // recursion.
        if (profondeur < kProfondeurMax)
            valeur = DonneValeur(texte.mid(a + 1, fin - a - 1));
        // The whole output so far counts, not just this level's part, since every level appends to
        // the same string and shares one limit.
        if (valeur != nullptr && sortie.size() + valeur->size() > limite)
            valeur = nullptr;
        if (valeur != nullptr) {
            Developpe(*valeur, profondeur + 1, limite, sortie);
            p = fin;
        } else {
            sortie.append(marque);
            p = a + 1;
        }
    }
    sortie.append(texte.mid(p));
}

QString ThemesQt::AppliquerVariable(QString const &texte) const
{
    // Text without a marker is returned as it is, with no new string built.
    if (!texte.contains(prefixe.isEmpty() ? QChar(u'@') : prefixe.front()))
        return texte;
    QString sortie;
    sortie.reserve(texte.size() + texte.size() / 4);
    // Derived from the original text and then fixed for all levels: a text of 100 units gives 1600
    // + 1048576 = 1050176.
    qsizetype const limite = texte.size() * kTailleSortieFacteur + kTailleSortieSupplement;
    Developpe(texte, 0, limite, sortie);
    return sortie;
}

QColor ThemesQt::DonneCouleur(QString const &nom) const
{
    QString const *valeur = DonneValeur(nom);
    if (valeur == nullptr)
        return QColor();
    // Must stay a named string: the parts split below are views into it.
    QString const texte = AppliquerVariable(valeur->trimmed());
    if (!texte.startsWith(QStringLiteral("rgba("), Qt::CaseSensitive) || texte.size() < 6)
        return QColor();
    // Drops the 5 units of "rgba(" and the last one: "rgba(1,2,3,4)" has 13 units and leaves the 7
    // of "1,2,3,4". Empty parts are kept so that "1,,2,3,4" counts as five and is refused.
    QList<QStringView> const parties = QStringView(texte).mid(5, texte.size() - 6).split(u',', Qt::KeepEmptyParts);
    if (parties.size() != 4)
        return QColor();
    // Unsigned because an alpha of 128 or more, shifted left by 24, does not fit in an int.
    // "rgba(24,126,188,255)" packs to 0xFF187EBC.
    unsigned composantes[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        int const v = parties[i].trimmed().toInt(&ok, 10);
        if (!ok)
            return QColor();
        // Keeps the low 8 bits, so 300 becomes 44 and -1 becomes 255, and no component can spill
        // into its neighbour in the packed value.
        composantes[i] = static_cast<unsigned>(v) & 0xFFu;
    }
    // rgba order in the text, alpha first in the packed value.
    return QColor::fromRgba((composantes[3] << 24) | (composantes[0] << 16) | (composantes[1] << 8) | composantes[2]);
}
