// The browser side of the web backends (engine/platform/web/): text through
// a Canvas 2D context, sound through Web Audio, vibration. C++ calls these
// by name (extern "C" in WebFontBackend.cpp, WebAudioBackend.cpp,
// WebVibration.cpp).
mergeInto(LibraryManager.library, {
  $VandrelText: {
    canvas: null,
    context: null,
    font: '',
    faces: 0,
    ctx: function () {
      if (!VandrelText.context) {
        VandrelText.canvas = document.createElement('canvas');
        VandrelText.canvas.width = 1;
        VandrelText.canvas.height = 1;
        VandrelText.context = VandrelText.canvas.getContext("2d", { willReadFrequently: true });
      }
      return VandrelText.context;
    },
    use: function (css) {
      var c = VandrelText.ctx();
      if (VandrelText.font !== css) {
        c.font = css;
        VandrelText.font = css;
      }
      return c;
    },
    metrics: function (c, m, px) {
      var ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
      if (!(ascent >= 0) || !(descent >= 0)) {  // older browsers: a common proportion
        ascent = 0.93 * px;
        descent = 0.24 * px;
      }
      return { ascent: ascent, descent: descent };
    },
    px: function (css) {
      var m = /(\d+)px/.exec(css);
      return m ? +m[1] : 16;
    },
  },

  vandrel_font_measure__deps: ['$VandrelText'],
  vandrel_font_measure: function (css, text, length) {
    var c = VandrelText.use(UTF8ToString(css));
    return c.measureText(UTF8ArrayToString(HEAPU8, text, length)).width;
  },

  vandrel_font_line_height__deps: ['$VandrelText'],
  vandrel_font_line_height: function (css) {
    var s = UTF8ToString(css);
    var c = VandrelText.use(s);
    var m = VandrelText.metrics(c, c.measureText('Hg'), VandrelText.px(s));
    return m.ascent + m.descent;
  },

  vandrel_font_face__deps: ['$VandrelText'],
  vandrel_font_face: function (bytes, length) {
    if (typeof FontFace === 'undefined' || !document.fonts) return -1;
    var id = VandrelText.faces++;
    try {
      var face = new FontFace('vandrel-face-' + id, HEAPU8.slice(bytes, bytes + length).buffer);
      document.fonts.add(face);
      face.load().catch(function () {});
    } catch (e) {
      return -1;
    }
    return id;
  },

  // Draws a line white on transparent into WebGL texture `texture`;
  // out[0..2] = width, height, advance. 0 when there is nothing to draw.
  vandrel_font_line__deps: ['$VandrelText', '$GL'],
  vandrel_font_line: function (css, text, length, texture, out) {
    var s = UTF8ToString(css);
    var t = UTF8ArrayToString(HEAPU8, text, length);
    var c = VandrelText.use(s);
    var m = c.measureText(t);
    var v = VandrelText.metrics(c, m, VandrelText.px(s));
    var advance = Math.round(m.width);
    var right = m.actualBoundingBoxRight > m.width ? m.actualBoundingBoxRight : m.width;
    var w = Math.max(1, Math.ceil(right));
    var h = Math.max(1, Math.ceil(v.ascent) + Math.ceil(v.descent));
    var canvas = VandrelText.canvas;
    if (canvas.width < w || canvas.height < h) {
      canvas.width = Math.max(canvas.width, w);
      canvas.height = Math.max(canvas.height, h);
      VandrelText.font = '';
      c = VandrelText.use(s);
    }
    c.clearRect(0, 0, canvas.width, canvas.height);
    c.fillStyle = '#fff';
    c.textBaseline = 'alphabetic';
    c.fillText(t, 0, Math.ceil(v.ascent));
    var pixels = c.getImageData(0, 0, w, h);
    var gl = GLctx;
    gl.bindTexture(gl.TEXTURE_2D, GL.textures[texture]);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAP32[(out >> 2) + 2] = advance;
    return 1;
  },

  // ---- sound
  $VandrelAudio: {
    context: null,
    clips: {},     // id -> {bytes, buffer, failed, name}
    voices: {},    // voice -> {clip, loop, gain, since, source, node}
    suspended: false,
    now: function () { return performance.now() / 1000; },
    // Starts a voice's sound where the clock has it: `since` is when the
    // game started it, so a voice started before the sound could play
    // (no gesture yet, buffer still decoding) comes in at its place.
    start: function (id) {
      var v = VandrelAudio.voices[id];
      var ctx = VandrelAudio.context;
      if (!v || v.source || !ctx || ctx.state !== 'running') return;
      var clip = VandrelAudio.clips[v.clip];
      if (!clip || !clip.buffer) return;
      var offset = VandrelAudio.now() - v.since;
      var length = clip.buffer.duration;
      if (v.loop) offset = length > 0 ? offset % length : 0;
      else if (offset >= length) return;  // an effect whose moment has passed
      var source = ctx.createBufferSource();
      source.buffer = clip.buffer;
      source.loop = !!v.loop;
      var gain = ctx.createGain();
      gain.gain.value = v.gain;
      source.connect(gain);
      gain.connect(ctx.destination);
      source.onended = function () {
        if (v.source === source) { v.source = null; v.node = null; }
      };
      source.start(0, Math.max(0, offset));
      v.source = source;
      v.node = gain;
    },
    decode: function (id) {
      var clip = VandrelAudio.clips[id];
      var ctx = VandrelAudio.context;
      if (!clip || clip.buffer || clip.decoding || clip.failed || !ctx) return;
      clip.decoding = true;
      var done = function (buffer) {
        clip.decoding = false;
        clip.buffer = buffer;
        clip.bytes = null;
        for (var v in VandrelAudio.voices) if (VandrelAudio.voices[v].clip == id) VandrelAudio.start(v);
      };
      var fail = function () {
        clip.decoding = false;
        clip.failed = true;
        console.warn('audio: cannot decode the clip ' + clip.name + ', it plays silently');
      };
      try {
        var p = ctx.decodeAudioData(clip.bytes.slice(0).buffer, done, fail);
        if (p && p.catch) p.catch(fail);
      } catch (e) {
        fail();
      }
    },
    // The first gesture: the context can start. Every clip is decoded and
    // every voice still playing comes in.
    unlock: function () {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      if (!VandrelAudio.context) {
        try { VandrelAudio.context = new Ctx(); } catch (e) { return; }
        VandrelAudio.context.onstatechange = function () {
          if (VandrelAudio.context.state === 'running')
            for (var v in VandrelAudio.voices) VandrelAudio.start(v);
        };
      }
      if (!VandrelAudio.suspended && VandrelAudio.context.state !== 'running')
        VandrelAudio.context.resume().catch(function () {});
      for (var id in VandrelAudio.clips) VandrelAudio.decode(id);
      for (var v in VandrelAudio.voices) VandrelAudio.start(v);
    },
    install: function () {
      if (VandrelAudio.installed || typeof window === 'undefined') return;
      VandrelAudio.installed = true;
      var events = ['pointerdown', 'pointerup', 'touchend', 'keydown', 'mousedown'];
      var once = function () { VandrelAudio.unlock(); };
      events.forEach(function (e) { window.addEventListener(e, once, true); });
    },
  },

  vandrel_audio_clip__deps: ['$VandrelAudio'],
  vandrel_audio_clip: function (id, bytes, length, name) {
    VandrelAudio.install();
    VandrelAudio.clips[id] = { bytes: HEAPU8.slice(bytes, bytes + length), buffer: null, name: UTF8ToString(name) };
    VandrelAudio.decode(id);
  },

  vandrel_audio_play__deps: ['$VandrelAudio', 'vandrel_audio_stop'],
  vandrel_audio_play: function (voice, clip, loop, gain, offset) {
    VandrelAudio.install();
    _vandrel_audio_stop(voice);
    VandrelAudio.voices[voice] = { clip: clip, loop: !!loop, gain: gain, since: VandrelAudio.now() - offset,
                                   source: null, node: null };
    VandrelAudio.start(voice);
  },

  vandrel_audio_stop__deps: ['$VandrelAudio'],
  vandrel_audio_stop: function (voice) {
    var v = VandrelAudio.voices[voice];
    if (!v) return;
    delete VandrelAudio.voices[voice];
    if (v.source) {
      v.source.onended = null;
      try { v.source.stop(); } catch (e) {}
      v.source.disconnect();
    }
  },

  vandrel_audio_gain__deps: ['$VandrelAudio'],
  vandrel_audio_gain: function (voice, gain) {
    var v = VandrelAudio.voices[voice];
    if (!v) return;
    v.gain = gain;
    if (v.node) v.node.gain.value = gain;
  },

  vandrel_audio_loop__deps: ['$VandrelAudio'],
  vandrel_audio_loop: function (voice, loop) {
    var v = VandrelAudio.voices[voice];
    if (!v) return;
    v.loop = !!loop;
    if (v.source) v.source.loop = !!loop;
  },

  vandrel_audio_suspend__deps: ['$VandrelAudio'],
  vandrel_audio_suspend: function (suspended) {
    VandrelAudio.suspended = !!suspended;
    var ctx = VandrelAudio.context;
    if (!ctx) return;
    if (suspended) ctx.suspend().catch(function () {});
    else ctx.resume().catch(function () {});
  },

  // ---- vibration
  vandrel_vibrate: function (milliseconds) {
    if (typeof navigator !== 'undefined' && navigator.vibrate) {
      try { navigator.vibrate(milliseconds); } catch (e) {}
    }
  },
});
