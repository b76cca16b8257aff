#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;

// The program's icons: each one is a glyph of the Material Icons font, built
// into the program, drawn at any size and colour. This list is the one table
// from the program's names to the font's glyph names and code points (as the
// font's own stylesheet lists them).
#define APP_ICONS(X)                                        \
    X(checkCircle, "check_circle", 0xe86c)                  \
    X(check, "check", 0xe5ca)                               \
    X(warning, "warning", 0xe002)                           \
    X(warningRounded, "warning_amber", 0xf083)              \
    X(error, "error", 0xe000)                               \
    X(infoOutline, "info_outline", 0xe88f)                  \
    X(pending, "pending", 0xef64)                           \
    X(printerOff, "print_disabled", 0xe9cf)                 \
    X(search, "search", 0xe8b6)                             \
    X(close, "close", 0xe5cd)                               \
    X(add, "add", 0xe145)                                   \
    X(remove, "remove", 0xe15b)                             \
    X(removeCircle, "remove_circle_outline", 0xe15d)        \
    X(deleteIcon, "delete", 0xe872)                         \
    X(edit, "edit", 0xe3c9)                                 \
    X(expandMore, "expand_more", 0xe5cf)                    \
    X(chevronRight, "chevron_right", 0xe5cc)                \
    X(arrowBack, "arrow_back", 0xe5c4)                      \
    X(menu, "menu", 0xe5d2)                                 \
    X(moreVert, "more_vert", 0xe5d4)                        \
    X(filterList, "filter_list", 0xe152)                    \
    X(share, "share", 0xe80d)                               \
    X(qrCode, "qr_code", 0xef6b)                            \
    X(barcode, "qr_code_scanner", 0xf206)                   \
    X(paste, "content_paste", 0xe14f)                       \
    X(copy, "content_copy", 0xe14d)                         \
    X(empty, "inbox", 0xe156)                               \
    X(visibility, "visibility", 0xe8f4)                     \
    X(visibilityOff, "visibility_off", 0xe8f5)              \
    X(creditCard, "credit_card", 0xe870)                    \
    X(calendar, "calendar_today", 0xe935)                   \
    X(person, "person", 0xe7fd)                             \
    X(description, "description", 0xe873)                  \
    X(payments, "payments", 0xef63)                         \
    X(lock, "lock", 0xe897)                                 \
    X(pushPin, "push_pin", 0xf10d)                          \
    X(imageNotSupported, "image_not_supported", 0xf116)     \
    X(gridView, "grid_view", 0xe9b0)                        \
    X(mail, "mail", 0xe158)                                 \
    X(helpOutline, "help_outline", 0xe8fd)                  \
    X(pictureAsPdf, "picture_as_pdf", 0xe415)               \
    X(phone, "phone", 0xe0cd)                               \
    X(whatsapp, "whatsapp", 0xea9c)                         \
    X(archive, "archive", 0xe149)                           \
    X(unarchive, "unarchive", 0xe169)                       \
    X(refresh, "refresh", 0xe5d5)                           \
    X(fullscreen, "fullscreen", 0xe5d0)                     \
    X(send, "send", 0xe163)                                 \
    X(history, "history", 0xe889)                           \
    X(notifications, "notifications", 0xe7f4)               \
    X(openInNew, "open_in_new", 0xe89e)                     \
    X(logout, "logout", 0xe9ba)                             \
    X(update, "update", 0xe923)                             \
    X(cloud, "cloud_queue", 0xe2c2)                         \
    X(cloudDone, "cloud_done", 0xe2bf)                      \
    X(cloudOff, "cloud_off", 0xe2c1)                        \
    X(sync, "sync", 0xe627)                                 \
    X(syncProblem, "sync_problem", 0xe629)                  \
    X(shoppingBasket, "shopping_basket", 0xe8cb)            \
    X(tableRestaurant, "table_restaurant", 0xeac6)          \
    X(receiptLong, "receipt_long", 0xef6e)                  \
    X(deliveryDining, "delivery_dining", 0xea72)            \
    X(inventory, "inventory_2", 0xe1a1)                     \
    X(widgets, "widgets", 0xe1bd)                           \
    X(people, "people_outline", 0xe7fc)                     \
    X(insertChart, "insert_chart_outlined", 0xe26a)         \
    X(settings, "settings", 0xe8b8)                         \
    X(storefront, "storefront", 0xea12)                     \
    X(groups, "groups", 0xf233)                             \
    X(manageAccounts, "manage_accounts", 0xf02e)            \
    X(factCheck, "fact_check", 0xf0c5)                      \
    X(settingsEthernet, "settings_ethernet", 0xe8be)        \
    X(receipt, "receipt", 0xe8b0)                           \
    X(cancel, "cancel", 0xe5c9)                             \
    X(signalWifiOff, "signal_wifi_off", 0xe1da)             \
    X(rule, "rule", 0xf1c2)                                 \
    X(pointOfSale, "point_of_sale", 0xf17e)                 \
    X(requestQuote, "request_quote", 0xf1b6)                \
    X(pix, "pix", 0xeaa3)                                   \
    X(paid, "paid", 0xf041)                                 \
    X(shoppingCart, "shopping_cart", 0xe8cc)                \
    X(menuBook, "menu_book", 0xea19)                        \
    X(priceCheck, "price_check", 0xf04b)                    \
    X(scale, "scale", 0xeb5f)                               \
    X(label, "label", 0xe892)                               \
    X(moped, "moped", 0xeb28)                               \
    X(tableBar, "table_bar", 0xead2)                        \
    X(localShipping, "local_shipping", 0xe558)              \
    X(category, "category", 0xe574)                         \
    X(straighten, "straighten", 0xe41c)                     \
    X(factory, "factory", 0xebbc)                           \
    X(locationOn, "location_on", 0xe0c8)                    \
    X(print, "print", 0xe8ad)                               \
    X(deviceHub, "device_hub", 0xe335)                      \
    X(fileDownload, "file_download", 0xe2c4)                \
    X(fileUpload, "file_upload", 0xe2c6)                    \
    X(tableChart, "table_chart", 0xe265)                    \
    X(hub, "hub", 0xe9f4)                                   \
    X(fastfood, "fastfood", 0xe57a)                         \
    X(localPizza, "local_pizza", 0xe552)                    \
    X(playlistAdd, "playlist_add", 0xe03b)                  \
    X(help, "help", 0xe887)                                 \
    X(save, "save", 0xe161)                                 \
    X(arrowForward, "arrow_forward", 0xe5c8)                \
    X(backspace, "backspace", 0xe14a)                       \
    X(info, "info", 0xe88e)                                 \
    X(hourglassEmpty, "hourglass_empty", 0xe88b)

enum class AppIcon {
#define APP_ICON_ENUM(nome, glifo, codigo) nome,
    APP_ICONS(APP_ICON_ENUM)
#undef APP_ICON_ENUM
};

namespace app_icons {

struct Glyph {
    AppIcon icon;
    const char *programName;
    const char *fontName;  // the glyph's name in the font's stylesheet
    char32_t codePoint;
};

// Every icon, in the order of the enumeration.
const QList<Glyph> &glyphs();
const Glyph &glyph(AppIcon icon);

// Registers the icon font with the application (once); false when it cannot be
// read, in which case the icons are drawn empty.
bool loadFont();
QString fontFamily();

// A label showing an icon may carry the icon in this property (an int), so
// that a container can draw it again in its own colour.
inline constexpr char kIconProperty[] = "appIcon";

QPixmap pixmap(AppIcon icon, int size, const QColor &color);
QIcon icon(AppIcon icon, const QColor &color, int size = 24);
// Shows the icon on the button in the button's own text colour (its palette
// or style sheet), drawn again whenever that colour changes; the button's
// text is cleared.
void setButtonIcon(QAbstractButton *button, AppIcon icon, int size = 24);
// Any icon at that size, painted in one colour (its shape kept by its alpha).
QPixmap tinted(const QIcon &icon, int size, const QColor &color);
}  // namespace app_icons
