/*
 * Builds the JavaScript the pane runs in its pages. The bridge script, injected in every frame,
 * turns link clicks, caught form submissions, window.open and script-set locations into report
 * lines that parsePaneMessage reads. It also reports loads, resizes and published properties. The
 * other scripts navigate a frame by path or name, list frames still on their first empty document,
 * and measure a named frame's rectangle. Each is a raw JS template whose placeholders are replaced
 * with JSON text, so host strings arrive as JavaScript literals.
 */
#include "web/panescript.h"

#include "web/panemessage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace web {

namespace {

// Frames are found by name the way the browser finds a link's target: each level's own
// children first, then deeper. Named access (`frames[name]`) and index access work across
// origins, reading `name` would not.
constexpr char16_t kFindFrame[] = uR"JS(
function findFrame(w, name) {
  let named = null;
  try { named = w.frames[name]; } catch (e) {}
  const count = w.frames.length;
  for (let i = 0; i < count; ++i)
    if (named && w.frames[i] === named) return named;
  for (let i = 0; i < count; ++i) {
    const found = findFrame(w.frames[i], name);
    if (found) return found;
  }
  return null;
}
)JS";

// Runs in the main world so that it can replace HTMLFormElement.prototype.submit and
// window.open; the console functions and the token are captured before any page script runs,
// so a page can neither read the token nor silence the reports.
constexpr char16_t kBridge[] = uR"JS(
(function (mark, schemes) {
  'use strict';
  const log = console.log.bind(console);
  const stringify = JSON.stringify;
  function send(body) { log(mark + stringify(body)); }
  %FIND_FRAME%
  function pathOf(w) {
    const path = [];
    try {
      while (w !== w.top) {
        const parent = w.parent;
        let index = -1;
        for (let i = 0; i < parent.frames.length; ++i)
          if (parent.frames[i] === w) { index = i; break; }
        if (index < 0) return null;
        path.unshift(index);
        w = parent;
      }
    } catch (e) { return null; }
    return path;
  }
  function nameOf(w) {
    if (w === w.top) return '';
    try { return String(w.name); } catch (e) { return ''; }
  }
  function baseTarget() {
    const base = document.querySelector('base[target]');
    return base ? base.getAttribute('target') : '';
  }
  function resolveTarget(text) {
    const target = String(text || '').trim();
    const lower = target.toLowerCase();
    if (target === '' || lower === '_self') return window;
    if (lower === '_parent') return window.parent;
    if (lower === '_top') return window.top;
    if (lower === '_blank') return null;
    if (window.name === target) return window;
    return findFrame(window.top, target);
  }
  function absolute(raw) {
    try { return new URL(raw, document.baseURI).href; } catch (e) { return raw; }
  }
  function report(how, raw, targetText, fields) {
    const target = resolveTarget(targetText);
    const body = { how: how, url: raw, abs: absolute(raw), fields: fields || [],
                   from: location.href };
    if (target) {
      body.k = 'nav'; body.target = nameOf(target); body.path = pathOf(target);
    } else {
      body.k = 'new'; body.target = String(targetText || '').trim(); body.path = null;
    }
    send(body);
  }

  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0) return;
    const origin = event.target;
    const link = origin && origin.closest ? origin.closest('a[href], area[href]') : null;
    if (!link) return;
    const raw = link.getAttribute('href');
    const trimmed = raw.trim();
    if (trimmed.startsWith('#') || trimmed.toLowerCase().startsWith('javascript:')) return;
    event.preventDefault();
    report('link', raw, link.hasAttribute('target') ? link.getAttribute('target') : baseTarget());
  }, false);

  function attributeOf(submitter, form, name) {
    if (submitter && submitter.hasAttribute('form' + name))
      return submitter.getAttribute('form' + name);
    return form.hasAttribute(name) ? form.getAttribute(name) : null;
  }
  function methodOf(form, submitter) {
    return String(attributeOf(submitter, form, 'method') || 'get').trim().toLowerCase();
  }
  function actionOf(form, submitter) {
    const action = attributeOf(submitter, form, 'action') || '';
    return action.trim() === '' ? document.URL : action;
  }
  function isInternal(address) {
    const scheme = /^\s*([a-z][a-z0-9+.-]*):/i.exec(address);
    return scheme !== null && schemes.indexOf(scheme[1].toLowerCase()) >= 0;
  }
  // GET forms, and POST forms sent to an internal scheme (which cannot be loaded); other POST
  // forms go to the browser.
  function isCaught(form, submitter) {
    const method = methodOf(form, submitter);
    return method === 'get' || (method === 'post' && isInternal(actionOf(form, submitter)));
  }
  // A GET form's address is the one the browser would build: the action without its query,
  // '?', the fields encoded as application/x-www-form-urlencoded, then the action's fragment.
  // A POST form keeps its action; its fields travel apart.
  function submitForm(form, submitter) {
    const fields = [];
    for (const [name, value] of new FormData(form))
      fields.push([name, typeof value === 'string' ? value : value.name]);
    if (submitter && submitter.name) fields.push([submitter.name, submitter.value]);
    let address = actionOf(form, submitter);
    if (methodOf(form, submitter) === 'get') {
      let fragment = '';
      const hash = address.indexOf('#');
      if (hash >= 0) { fragment = address.slice(hash); address = address.slice(0, hash); }
      const query = address.indexOf('?');
      if (query >= 0) address = address.slice(0, query);
      address += '?' + new URLSearchParams(fields).toString() + fragment;
    }
    const target = attributeOf(submitter, form, 'target');
    report('form', address, target === null ? baseTarget() : target, fields);
  }
  window.addEventListener('submit', function (event) {
    if (event.defaultPrevented || !isCaught(event.target, event.submitter)) return;
    event.preventDefault();
    submitForm(event.target, event.submitter);
  }, false);
  const nativeSubmit = HTMLFormElement.prototype.submit;
  HTMLFormElement.prototype.submit = function () {
    if (!isCaught(this, null)) return nativeSubmit.call(this);
    submitForm(this, null);
  };

  window.open = function (url, name) {
    const raw = url === undefined || url === null ? '' : String(url);
    const target =
      name === undefined || name === null || String(name) === '' ? '_blank' : String(name);
    report('open', raw, target);
    return null;
  };

  // Locations set by scripts. The pane marks its own frame navigations so they pass.
  if (window.navigation) {
    window.navigation.addEventListener('navigate', function (event) {
      if (window.__paneNavigation) { window.__paneNavigation = false; return; }
      if (!event.cancelable || event.hashChange || event.formData || event.downloadRequest
          || event.navigationType === 'reload' || event.navigationType === 'traverse') return;
      event.preventDefault();
      const address = event.destination.url;
      send({ k: 'nav', how: 'script', url: address, abs: address, target: nameOf(window),
             path: pathOf(window), fields: [], from: location.href });
    });
  }

  window.addEventListener('load', function () {
    send({ k: 'done', url: location.href, target: nameOf(window), path: pathOf(window) });
  });
  window.addEventListener('resize', function () { send({ k: 'resize' }); });

  Object.defineProperty(window, 'browserPane', { value: Object.freeze({
    putProperty: function (name, value) { send({ k: 'put', name: String(name), value: value }); }
  }) });
})(%MARK%, %SCHEMES%);
)JS";

// Starts from the window it runs in and follows the path index by index, returning false if an
// index is past that level's frame count. An empty array is truthy, so it targets the starting
// window itself. Without a path it finds the frame by name. Setting __paneNavigation lets that
// frame's bridge listener pass the change instead of reporting it as a script navigation; the try
// still navigates a cross-origin frame without the mark. With replace, location.replace is used
// instead of assigning href.
constexpr char16_t kNavigateFrame[] = uR"JS(
(function (path, name, url, replace) {
  %FIND_FRAME%
  let w = window;
  if (path) {
    for (const index of path) {
      if (index >= w.frames.length) return false;
      w = w.frames[index];
    }
  } else {
    w = findFrame(window, name);
    if (!w) return false;
  }
  try { w.__paneNavigation = true; } catch (e) {}
  if (replace) w.location.replace(url); else w.location.href = url;
  return true;
}).apply(null, %ARGS%)
)JS";

// The navigation API of a frame's first, empty document is off: it has no current entry.
// Frames another origin hides are skipped, their own frames still searched.
constexpr char16_t kEmptyFrames[] = uR"JS(
(function () {
  const found = [];
  function visit(w, path) {
    for (let i = 0; i < w.frames.length; ++i) {
      const child = w.frames[i];
      const childPath = path.concat([i]);
      try {
        if (child.navigation && child.navigation.currentEntry === null)
          found.push([String(child.name), childPath, w.location.href]);
      } catch (e) {}
      visit(child, childPath);
    }
  }
  visit(window, []);
  return found;
})()
)JS";

// Frames of nested framesets are reached through their same-origin documents; each level
// adds its frame's position and border.
constexpr char16_t kFrameRect[] = uR"JS(
(function (name) {
  function rectIn(doc, left, top) {
    for (const frame of doc.querySelectorAll('frame, iframe')) {
      const box = frame.getBoundingClientRect();
      const x = left + box.left + frame.clientLeft;
      const y = top + box.top + frame.clientTop;
      if (frame.name === name) return [x, y, frame.clientWidth, frame.clientHeight];
      let inner = null;
      try { inner = frame.contentDocument; } catch (e) {}
      if (inner) {
        const found = rectIn(inner, x, y);
        if (found) return found;
      }
    }
    return null;
  }
  return rectIn(document, 0, 0) || false;
}).apply(null, %ARGS%)
)JS";

// Compact JSON of an array, which is also a valid JavaScript array literal: {"centro"} becomes
// ["centro"]. This is what apply(null, ...) receives as the argument list.
QString jsonText(const QJsonArray &values)
{
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// Each template that uses findFrame gets its own pasted copy, since the scripts run separately.
QString withFindFrame(const char16_t *source)
{
    return QString::fromUtf16(source).replace(QStringLiteral("%FIND_FRAME%"),
                                              QString::fromUtf16(kFindFrame));
}

} // namespace

// In the bridge, a left click on a[href] or area[href] that no page handler prevented is reported
// with the raw href, unless the href starts with '#' or javascript:. The target comes from the
// link's target, else the base element's. '', _self, _parent and _top resolve directly, and other
// names are searched from the top with findFrame. _blank, or a name no frame has, produces a "new"
// message carrying the asked name. For example, "centro" clicked in the menu frame gives k "nav",
// target "centro", path [1].
QString bridgeScript(const QString &token, const QStringList &internalSchemes)
{
    // The same prefix parsePaneMessage checks: marker, token, one blank. The bridge's send()
    // appends the JSON body directly after it.
    const QString mark = QString::fromUtf16(kPaneMessageMarker) + token + u' ';
    // jsonText wraps the mark in an array, and mid strips the brackets, leaving one escaped,
    // quoted JavaScript string. For example, ["<marker>abc "] becomes "<marker>abc ".
    const QString markArray = jsonText({mark});
    // The bridge lowercases a scheme before looking it up, so only lowercase entries here can ever
    // match. Caught forms are GET ones and POST ones aimed at these schemes. A GET address is
    // built like the browser's: "vymnav:buscar" with texto=iva becomes "vymnav:buscar?texto=iva".
    // Any old query is dropped, a fragment is kept last, and an empty action means the document's
    // own URL.
    return withFindFrame(kBridge)
        .replace(QStringLiteral("%MARK%"), markArray.mid(1, markArray.size() - 2))
        .replace(QStringLiteral("%SCHEMES%"),
                 jsonText(QJsonArray::fromStringList(internalSchemes)));
}

// A present path, even an empty one, becomes a JSON array and the name is then ignored by the
// script; an absent path becomes null, so the frame is searched by name.
QString navigateFrameScript(const std::optional<QList<int>> &framePath, const QString &frameName,
                            const QString &url, bool replace)
{
    QJsonValue path = QJsonValue::Null;
    if (framePath) {
        QJsonArray indexes;
        for (int index : *framePath)
            indexes.append(index);
        path = indexes;
    }
    return withFindFrame(kNavigateFrame)
        .replace(QStringLiteral("%ARGS%"), jsonText({path, frameName, url, replace}));
}

// Takes no arguments. Each result entry is [frame name, index path, address of the document
// holding the frame].
QString emptyFramesScript()
{
    return QString::fromUtf16(kEmptyFrames);
}

// The result is [x, y, width, height] of the frame's client area, inside its border, in the top
// document's coordinates, or false when no reachable frame has that name. The first match in
// document order wins, searching same-origin inner documents depth first.
QString frameRectScript(const QString &frameName)
{
    return QString::fromUtf16(kFrameRect).replace(QStringLiteral("%ARGS%"), jsonText({frameName}));
}

} // namespace web
