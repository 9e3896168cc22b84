// The kit's drawables: the texture times the vertex colour, with its shared material's variants.
//   _ALPHASPLIT  the alpha comes from _AlphaTex (an atlas that keeps its alpha apart, as gray)
//   _SELF_MASK   the alpha is cut by _SelfMask, stretched over the mesh through uv1
//   _GRAY        gray at the colour's brightness; _GRAY2 a darker gray, for what cannot be used
//   _MASK        clipped to the mask's rectangle, the enclosing masks' world rectangle and _ClipTex
//   _MASK_FADE   the same, with edges that fade over _Fade (left, bottom, right, top) by _FadePower
//   _USE_3DMASK  clipped in the mask's own plane only, for masks turned in space
#pragma queue Transparent
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite off
#pragma ztest Always
#pragma cull off
#pragma keywords _ALPHASPLIT _SELF_MASK _GRAY _GRAY2 _MASK _MASK_FADE _USE_3DMASK
#pragma default _Color 1 1 1 1

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform sampler2D _SelfMask;
uniform sampler2D _ClipTex;
uniform mat4 _clipMatrix;
uniform vec4 _WorldRect;
uniform vec4 _InnerRect;
uniform vec4 _Fade;
uniform vec4 _FadePower;
VARYING vec4 color;
VARYING vec2 uv;
VARYING vec2 maskUv;
VARYING vec3 world;

#vertex
void main() {
  color = a_color * _Color;
  uv = a_uv0;
  maskUv = a_uv1;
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
  vec4 c = texture(_MainTex, uv);
#ifdef _ALPHASPLIT
  c.a = texture(_AlphaTex, uv).r;
#endif
  c *= color;
#ifdef _SELF_MASK
  c.a *= texture(_SelfMask, maskUv).a;
#endif
#if defined(_GRAY2)
  c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)) * 0.5);
#elif defined(_GRAY)
  c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
  c.a *= ClipAlpha();
  wp_FragColor = c;
}
