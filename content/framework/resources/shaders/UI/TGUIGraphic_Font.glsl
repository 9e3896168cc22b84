// The kit's distance-field text. The atlas keeps in its alpha the distance to the glyph's edge, 0.5 on
// the edge, so glyphs stay sharp at any size. An outline copy (uv2.z 1) grows the glyph by uv2.w and
// takes the colour in uv1 and uv2.xy; shadows arrive as copies in their own colour.
//   _GRAY, _GRAY2, _MASK, _MASK_FADE, _USE_3DMASK  as in UI/TGUIGraphic
#pragma queue Transparent
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite off
#pragma ztest Always
#pragma cull off
#pragma keywords _GRAY _GRAY2 _MASK _MASK_FADE _USE_3DMASK
#pragma default _Color 1 1 1 1

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _ClipTex;
uniform mat4 _clipMatrix;
uniform vec4 _WorldRect;
uniform vec4 _InnerRect;
uniform vec4 _Fade;
uniform vec4 _FadePower;
VARYING vec4 color;
VARYING vec2 uv;
VARYING vec4 outline;
VARYING vec2 grow;
VARYING vec3 world;

#vertex
void main() {
  color = a_color * _Color;
  uv = a_uv0;
  outline = vec4(a_uv1, a_uv2.xy);
  grow = a_uv2.zw;
  vec4 w = wp_ObjectToWorld * vec4(a_position, 1.0);
  world = w.xyz;
  gl_Position = wp_MatrixVP * w;
}

#fragment
float ClipAlpha() {
#if defined(_MASK) || defined(_MASK_FADE) || defined(_USE_3DMASK)
  vec2 local = (_clipMatrix * vec4(world, 1.0)).xy;
  vec2 inner = (local - _InnerRect.xy) / max(_InnerRect.zw, vec2(1e-5));
  if (any(lessThan(inner, vec2(0.0))) || any(greaterThanEqual(inner, vec2(1.0)))) return 0.0;
#if !defined(_USE_3DMASK)
  if (world.x < _WorldRect.x || world.y < _WorldRect.y || world.x >= _WorldRect.x + _WorldRect.z ||
      world.y >= _WorldRect.y + _WorldRect.w)
    return 0.0;
#endif
  float alpha = texture(_ClipTex, inner).a;
#if defined(_MASK_FADE)
  vec4 edge = vec4(local - _InnerRect.xy, _InnerRect.xy + _InnerRect.zw - local);
  vec4 on = step(vec4(1e-5), _Fade);
  vec4 f = mix(vec4(1.0), clamp(edge / max(_Fade, vec4(1e-5)), 0.0, 1.0), on);
  f = pow(f, mix(vec4(1.0), _FadePower, step(vec4(1e-5), _FadePower)));
  alpha *= f.x * f.y * f.z * f.w;
#endif
  return alpha;
#else
  return 1.0;
#endif
}

void main() {
  float d = texture(_MainTex, uv).a;
  float w = max(fwidth(d) * 0.75, 1e-4);
  vec4 c;
  if (grow.x > 0.5) {
    float edge = 0.5 - clamp(grow.y, 0.0, 0.45);
    c = vec4(outline.rgb, outline.a * color.a * smoothstep(edge - w, edge + w, d));
  } else {
    c = vec4(color.rgb, color.a * smoothstep(0.5 - w, 0.5 + w, d));
  }
#if defined(_GRAY2)
  c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)) * 0.5);
#elif defined(_GRAY)
  c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
  c.a *= ClipAlpha();
  wp_FragColor = c;
}
