#!/usr/bin/env python3
"""Makes the letter templates that the office tests merge, as the firm makes its own: each written by hand as a flat
text document, then saved once by the word processor as a template (.ott):

- brief.ott: a header (the firm's name, its town and its logo), a footer with the page number, a table and merge
  fields;
- briefhoofd.ott: the letterhead (logo, name, address) on the page style "First Page", as the word processor's letter
  wizard puts it, whose next style "Default Page Style" carries a short header of its own, both with a footer
  "Blad n van m";
- logotabel.ott: a letterhead that is a table without borders, of the firm's name and address beside its logo, and a
  table of amounts with a rule under its head and above its total only.

Run again only to renew them:

    tests/office/templates/make_templates.py
"""
import base64
import os
import pathlib
import struct
import subprocess
import tempfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def logo_png(width=96, height=48):
    """A small logo: a blue block with a yellow bar, as a PNG."""
    rows = b""
    for y in range(height):
        row = b"\x00"
        for x in range(width):
            bar = height // 3 <= y < 2 * height // 3 and x > width // 6
            row += bytes((250, 200, 0) if bar else (20, 60, 160))
        rows += row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def field(name):
    return ('<text:database-display text:database-name="Adressen" text:table-name="dataSource" '
            f'text:table-type="table" text:column-name="{name}">&lt;{name}&gt;</text:database-display>')


HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:meta><dc:title>TITLE</dc:title></office:meta>
 <office:font-face-decls>
  <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss"/>
 </office:font-face-decls>
"""

COMMON_STYLES = """  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="Liberation Sans" fo:font-size="11pt"/>
  </style:default-style>
  <style:style style:name="Standard" style:family="paragraph" style:class="text"/>
  <style:style style:name="Header" style:family="paragraph" style:parent-style-name="Standard" style:class="extra"/>
  <style:style style:name="Footer" style:family="paragraph" style:parent-style-name="Standard" style:class="extra">
   <style:paragraph-properties fo:text-align="center"/>
  </style:style>
  <style:style style:name="Betreft" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.4cm"/>
   <style:text-properties fo:font-weight="bold"/>
  </style:style>
"""

FLAT = HEAD.replace("TITLE", "Herinnering openstaand bedrag") + """ <office:styles>
""" + COMMON_STYLES + """  <style:style style:name="Firma" style:family="paragraph" style:parent-style-name="Header">
   <style:text-properties fo:font-size="16pt" fo:font-weight="bold" fo:color="#143ca0"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="Tabel" style:family="table">
   <style:table-properties style:width="17cm" table:align="margins"/>
  </style:style>
  <style:style style:name="Tabel.A" style:family="table-column">
   <style:table-column-properties style:column-width="11cm"/>
  </style:style>
  <style:style style:name="Tabel.B" style:family="table-column">
   <style:table-column-properties style:column-width="6cm"/>
  </style:style>
  <style:style style:name="Tabel.A1" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border="0.5pt solid #000000"/>
  </style:style>
  <style:style style:name="Rechts" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:text-align="end"/>
  </style:style>
  <style:style style:name="fr1" style:family="graphic">
   <style:graphic-properties style:vertical-pos="top" style:horizontal-pos="right"/>
  </style:style>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.5cm"
    fo:margin-bottom="1.5cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
   <style:header-style><style:header-footer-properties fo:min-height="0cm" fo:margin-bottom="0.8cm"/></style:header-style>
   <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.8cm"/></style:footer-style>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">
   <style:header>
    <text:p text:style-name="Firma"><draw:frame draw:style-name="fr1" draw:name="Logo" text:anchor-type="as-char"
      svg:width="2cm" svg:height="1cm"><draw:image><office:binary-data>LOGO</office:binary-data></draw:image>
     </draw:frame> Groothandel De Vonk BV</text:p>
    <text:p text:style-name="Header">Kortrijk</text:p>
   </style:header>
   <style:footer>
    <text:p text:style-name="Footer">Blad <text:page-number text:select-page="current">1</text:page-number></text:p>
   </style:footer>
  </style:master-page>
 </office:master-styles>
 <office:body>
  <office:text>
   <text:p text:style-name="Standard">NAAM</text:p>
   <text:p text:style-name="Standard">Kortrijk, DATUM</text:p>
   <text:p text:style-name="Betreft">Betreft: openstaande facturen</text:p>
   <text:p text:style-name="Standard">Beste NAAM,</text:p>
   <text:p text:style-name="Standard">Volgens onze boeken staat het volgende nog open:</text:p>
   <table:table table:name="Tabel" table:style-name="Tabel">
    <table:table-column table:style-name="Tabel.A"/>
    <table:table-column table:style-name="Tabel.B"/>
    <table:table-row>
     <table:table-cell table:style-name="Tabel.A1" office:value-type="string"><text:p>Omschrijving</text:p></table:table-cell>
     <table:table-cell table:style-name="Tabel.A1" office:value-type="string"><text:p text:style-name="Rechts">Bedrag</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell table:style-name="Tabel.A1" office:value-type="string"><text:p>Openstaand saldo</text:p></table:table-cell>
     <table:table-cell table:style-name="Tabel.A1" office:value-type="string"><text:p text:style-name="Rechts">BEDRAG EUR</text:p></table:table-cell>
    </table:table-row>
   </table:table>
   <text:p text:style-name="Standard"/>
   <text:p text:style-name="Standard">Met vriendelijke groeten,</text:p>
   <text:p text:style-name="Standard">De boekhouding</text:p>
  </office:text>
 </office:body>
</office:document>
"""


STYLES = """ <office:styles>
""" + COMMON_STYLES + """  <style:style style:name="Firma" style:family="paragraph" style:parent-style-name="Standard">
   <style:text-properties fo:font-size="16pt" fo:font-weight="bold" fo:color="#143ca0"/>
  </style:style>
  <style:style style:name="Afzender" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:margin-bottom="0.3cm"/>
   <style:text-properties fo:font-size="9pt" fo:color="#555555"/>
  </style:style>
  <style:style style:name="Rechts" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:text-align="end"/>
  </style:style>
 </office:styles>
"""

PAGE = """  <style:page-layout style:name="NAME">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.5cm"
    fo:margin-bottom="1.5cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
   <style:header-style><style:header-footer-properties fo:min-height="0cm" fo:margin-bottom="0.6cm"/></style:header-style>
   <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.6cm"/></style:footer-style>
  </style:page-layout>
"""

FOOTER = """<style:footer><text:p text:style-name="Footer">Blad <text:page-number text:select-page="current">1</text:page-number>
 van <text:page-count>1</text:page-count></text:p></style:footer>"""

LOGO_FRAME = """<draw:frame draw:name="Logo" text:anchor-type="as-char" svg:width="2cm" svg:height="1cm"><draw:image>
<office:binary-data>LOGO</office:binary-data></draw:image></draw:frame>"""

LETTER = """   <text:p text:style-name="Standard">ADRES</text:p>
   <text:p text:style-name="Standard">Kortrijk, DATUM</text:p>
   <text:p text:style-name="Betreft">Betreft: uw rekening</text:p>
   <text:p text:style-name="Standard">Beste NAAM,</text:p>
   <text:p text:style-name="Standard">TEKST</text:p>
"""

LETTERHEAD = HEAD.replace("TITLE", "Brief op briefhoofd") + STYLES + """ <office:automatic-styles>
  <style:style style:name="P1" style:family="paragraph" style:parent-style-name="Standard"
   style:master-page-name="First_20_Page"/>
""" + PAGE.replace("NAME", "pm1") + PAGE.replace("NAME", "pm2") + """ </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm2">
   <style:header><text:p text:style-name="Header">Groothandel De Vonk BV – vervolg</text:p></style:header>
   """ + FOOTER + """
  </style:master-page>
  <style:master-page style:name="First_20_Page" style:display-name="First Page" style:page-layout-name="pm1"
   style:next-style-name="Standard">
   <style:header>
    <text:p text:style-name="Firma">""" + LOGO_FRAME + """ Groothandel De Vonk BV</text:p>
    <text:p text:style-name="Afzender">Industrieweg 12, 8500 Kortrijk - BTW BE 0123.456.789</text:p>
   </style:header>
   """ + FOOTER + """
  </style:master-page>
 </office:master-styles>
 <office:body>
  <office:text>
   <text:p text:style-name="P1">NAAM</text:p>
""" + LETTER + """   <text:p text:style-name="Standard">Met vriendelijke groeten,</text:p>
   <text:p text:style-name="Standard">De boekhouding</text:p>
  </office:text>
 </office:body>
</office:document>
"""


def table_styles(name, spacing=""):
    """A table across the text's width of 17 cm, its columns of 12 and 5 cm."""
    columns = "".join(f"""  <style:style style:name="{name}.{column}" style:family="table-column">
   <style:table-column-properties style:column-width="{width}"/>
  </style:style>
""" for column, width in (("A", "12cm"), ("B", "5cm")))
    return f"""  <style:style style:name="{name}" style:family="table">
   <style:table-properties style:width="17cm" {spacing}table:align="margins"/>
  </style:style>
""" + columns


def cell(style, content):
    return (f'<table:table-cell table:style-name="{style}" office:value-type="string">{content}'
            '</table:table-cell>')


LOGO_TABLE = HEAD.replace("TITLE", "Brief met briefhoofd in een tabel") + STYLES + """ <office:automatic-styles>
""" + table_styles("Briefhoofd") + """  <style:style style:name="Briefhoofd.A1" style:family="table-cell">
   <style:table-cell-properties fo:padding="0cm" fo:border="none"/>
  </style:style>
""" + table_styles("Bedragen", 'fo:margin-top="0.4cm" fo:margin-bottom="0.4cm" ') + """  <style:style style:name="Bedragen.A1" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border-left="none" fo:border-right="none" fo:border-top="none"
    fo:border-bottom="0.5pt solid #000000"/>
  </style:style>
  <style:style style:name="Bedragen.A2" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border="none"/>
  </style:style>
  <style:style style:name="Bedragen.A3" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.1cm" fo:border-left="none" fo:border-right="none"
    fo:border-top="0.5pt solid #000000" fo:border-bottom="none"/>
  </style:style>
""" + PAGE.replace("NAME", "pm1") + """ </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">
   """ + FOOTER + """
  </style:master-page>
 </office:master-styles>
 <office:body>
  <office:text>
   <table:table table:name="Briefhoofd" table:style-name="Briefhoofd">
    <table:table-column table:style-name="Briefhoofd.A"/>
    <table:table-column table:style-name="Briefhoofd.B"/>
    <table:table-row>
     """ + cell("Briefhoofd.A1", '<text:p text:style-name="Firma">Groothandel De Vonk BV</text:p>'
                                 '<text:p text:style-name="Afzender">Industrieweg 12, 8500 Kortrijk</text:p>') + """
     """ + cell("Briefhoofd.A1", '<text:p text:style-name="Rechts">' + LOGO_FRAME + '</text:p>') + """
    </table:table-row>
   </table:table>
   <text:p text:style-name="Standard">NAAM</text:p>
""" + LETTER + """   <table:table table:name="Bedragen" table:style-name="Bedragen">
    <table:table-column table:style-name="Bedragen.A"/>
    <table:table-column table:style-name="Bedragen.B"/>
    <table:table-row>
     """ + cell("Bedragen.A1", "<text:p>Omschrijving</text:p>") + cell(
    "Bedragen.A1", '<text:p text:style-name="Rechts">Bedrag</text:p>') + """
    </table:table-row>
    <table:table-row>
     """ + cell("Bedragen.A2", "<text:p>Openstaand saldo</text:p>") + cell(
    "Bedragen.A2", '<text:p text:style-name="Rechts">BEDRAG EUR</text:p>') + """
    </table:table-row>
    <table:table-row>
     """ + cell("Bedragen.A3", "<text:p>Te betalen</text:p>") + cell(
    "Bedragen.A3", '<text:p text:style-name="Rechts">BEDRAG EUR</text:p>') + """
    </table:table-row>
   </table:table>
   <text:p text:style-name="Standard">Met vriendelijke groeten,</text:p>
   <text:p text:style-name="Standard">De boekhouding</text:p>
  </office:text>
 </office:body>
</office:document>
"""


def filled(flat):
    return (flat.replace("LOGO", base64.b64encode(logo_png()).decode())
            .replace("NAAM", field("naam")).replace("BEDRAG", field("bedrag")).replace("DATUM", field("_datum"))
            .replace("ADRES", field("adres")).replace("TEKST", field("tekst")))


def main():
    with tempfile.TemporaryDirectory() as work:
        profile = pathlib.Path(work) / "profile"
        for name, flat in (("brief", FLAT), ("briefhoofd", LETTERHEAD), ("logotabel", LOGO_TABLE)):
            source = pathlib.Path(work) / f"{name}.fodt"
            source.write_text(filled(flat), encoding="utf-8")
            subprocess.run(["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless", "--convert-to",
                            "ott", "--outdir", str(HERE), str(source)], check=True)
            print("written", HERE / f"{name}.ott", os.path.getsize(HERE / f"{name}.ott"), "bytes")


if __name__ == "__main__":
    main()
