<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the conjugation tables.

  A minimal sheet: it renders the options block of the envelope as classes and
  attributes of the page's body, and passes every element of the article through as
  plain HTML (an element becomes a div of the same class, its attributes data-
  attributes), so that the pages can be read before their full presentation exists.
  It reads nothing but the document, and writes nothing.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/dicos">
    <xsl:variable name="o" select="optionsXSL"/>
    <html>
      <head>
        <meta charset="UTF-8"/>
        <title/>
      </head>
      <body>
        <xsl:attribute name="class">
          <xsl:value-of select="concat('dicos conjugaisons ', $o/style_police/@valeur, ' ', $o/mode_affichage/@valeur, ' ',
                                       $o/format_affichage/@valeur, ' ', $o/etat_entete_principal/@valeur, ' ',
                                       $o/option_presentation/@valeur, ' ', $o/liste_classes_CSS/@classes)"/>
        </xsl:attribute>
        <xsl:attribute name="data-options">
          <xsl:for-each select="$o/*[not(@*) and not(*)]">
            <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
            <xsl:value-of select="local-name()"/>
          </xsl:for-each>
        </xsl:attribute>
        <xsl:attribute name="data-degrades">
          <xsl:value-of select="concat($o/etat_degrades/@haut, ' ', $o/etat_degrades/@bas)"/>
        </xsl:attribute>
        <xsl:if test="$o/liste_regles_css/regle_css">
          <xsl:attribute name="style">
            <xsl:for-each select="$o/liste_regles_css/regle_css">
              <xsl:value-of select="concat(@nom, ': ', @valeur, ';')"/>
            </xsl:for-each>
          </xsl:attribute>
        </xsl:if>
        <xsl:apply-templates select="node()[not(self::optionsXSL)]"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="*">
    <div class="{local-name()}">
      <xsl:for-each select="@*">
        <xsl:attribute name="{concat('data-', translate(local-name(), ':', '-'))}">
          <xsl:value-of select="."/>
        </xsl:attribute>
      </xsl:for-each>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="text()">
    <xsl:value-of select="."/>
  </xsl:template>

  <xsl:template match="processing-instruction() | comment()"/>
</xsl:stylesheet>
