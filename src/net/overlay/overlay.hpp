// The debug overlay: which page its keys have chosen, and how a page is put on the screen.
#pragma once

#include <optional>
#include <string>

#include "net/overlay/pages.hpp"

namespace kestrelan::net {

class Overlay {
public:
    explicit Overlay(Core& core) : core_(core), world_(core.session.world) {}

    /// Reads the keys.
    void step();
    void zelt_debugoverlay(runtime::Canvas& canvas) const;

private:
    static constexpr Key menu_page = Key::none;
    static constexpr Key closed = Key::f12;

    bool has_default_gamename() const;
    void turn_pages(Key key);
    void follow_page_keys();
    /// Which of `keys` was pressed in this frame with the modifier held, when it is one of the first `count`.
    std::optional<std::size_t> chosen(Key modifier, std::string_view keys, std::size_t count) const;
    const Replica* detailed_instance() const;
    Page page() const;

    void draw_open(runtime::Canvas& canvas) const;
    void draw_page(runtime::Canvas& canvas, const Page& page) const;
    void draw_label(runtime::Canvas& canvas, const Replica& replica) const;
    void draw_menu(runtime::Canvas& canvas) const;

    Core& core_;
    runtime::World& world_;
    Key dbgstate_ = closed;  // The key that chose the page.
    int dbgpage_ = 0;        // How far it is scrolled.
    std::string dbgcntx_;    // The player whose instances are listed.
    std::string dbgcntx2_;   // The instance whose details are shown.
};

}  // namespace kestrelan::net
